/*
 * Answers two questions about an address tree by walking it: which residues modulo 8 the address
 * may have, and how far it lies from a known base with how many bytes of the object left. The
 * first keeps an 8-bit residue set that is rotated when a constant is added. The second is a pair
 * of mutually recursive walks: Address_Alignment takes the tree of an object, Address_Of_Expr the
 * tree of a pointer value, and TO_DEREF and TO_ADDR lead from one to the other. Both subtract 4
 * from the offset of a variable whose base carries A_BIAS4.
 */
#include "com/ir/addr_align.h"

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/driver/errors.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

void site(int line) { SET_ERROR_SITE("addr_align", line); }

// Alignment 4 allows residues 0 and 4, so bits 0 and 4 are set: 0x11. Alignment 8 leaves bit 0
// alone.
int from_align(int32_t a) {
  if (a <= 1) return 255;
  if (a == 2) return 0x55;
  if (a == 4) return 0x11;
  return 1;
}

// Adding k to an address moves residue r to (r + k) % 8, which is a rotation of the set: 0x11
// moved by 2 is 0x44. Masking k also makes a negative step work, as -1 becomes 7.
int rotl8(int r, int k) {
  k &= 7;
  return ((r << k) | (r >> (8 - k))) & 0xff;
}

// The remainder of a negative offset is negative in C++, hence the second step: -3 gives -3, then
// 5, so bit 5.
int residue_of(int64_t ofst) { return 1 << (int)(((ofst % 8) + 8) % 8); }

bool const_value(const ND *nd, int64_t *v) {
  TCON t;
  if (!Is_Const_Node(nd, &t)) return false;
  return Targ_Is_Full_Number_64(t, v);
}

// A missing type counts as alignment 1, which from_align turns into "any residue".
int32_t ty_align(const TY *ty) { return ty ? ty->align : 1; }

// The offset of such a variable is not relied on; both walks fall back to the alignment of its
// type.
bool is_deferred_local(const ST *st) { return ST_sclass(st) == SCLASS_LOCAL && (st->flags_c & C_DEFERRED); }

}  // namespace

int s_Possible_Alignment(const ND *t) {
  switch (t->opcode) {
    case TK_ID: {
      const ST *st = t->st;
      uint32_t fk = ST_formal_kind(st);
      if (fk == FORMAL_CFORM || fk == FORMAL_REG || fk == FORMAL_RADICAL) return 0;
      uint32_t sc = ST_sclass(st);
      if (sc == SCLASS_FORMAL && (st->flags_c & C_FORMAL_BIAS)) {
        int64_t o = st->ofst - (st->base && (st->base->flags_a & A_BIAS4) ? 4 : 0);
        // The offset is exact here, so the set has one bit: offset 12 on a base with A_BIAS4 is 8,
        // residue 0, set 1.
        return residue_of(o);
      }
      if (sc == SCLASS_FORMAL || sc == SCLASS_COMMON || sc == SCLASS_EXTERN) return from_align(ty_align(st->ty));
      if (Is_Frame_Or_Data_Base(st->base) && !is_deferred_local(st)) {
        int64_t o = st->ofst - (st->base->flags_a & A_BIAS4 ? 4 : 0);
        return residue_of(o);
      }
      return from_align(ty_align(st->ty));
    }
    case TK_INT_CONST: case TK_REAL_CONST: case TK_LOG_CONST: case TK_UINT_CONST: case TK_LABEL:
      return 0x11;
    case TK_DOUBLE_CONST: case TK_QUAD_CONST: case TK_I8_CONST: case TK_U8_CONST:
      return 1;
    case TK_CHAR_LIT: case TK_I1_CONST: case TK_L1_CONST: case TO_JAVA_ARRAYELT:
      return 255;
    case TK_I2_CONST: case TK_L2_CONST:
      return 0x55;
    case TO_TAS:
      return s_Possible_Alignment(&t->kids[1]);
    case TO_DEREF:
      return from_align(ty_align(Tree_TY(t)));
    case TO_ARRAYELT: {
      int r = s_Possible_Alignment(&t->kids[0]);
      // An unknown set stays unknown, and 255 cannot grow.
      if (r < 1 || r == 255) return r;
      const TY *e = TY_elem(Tree_TY(&t->kids[0]));
      int k = e ? (int)(e->size % 8) : 1;
      // The index may have any value, so the set is closed under adding the element size. From 1
      // with 12-byte elements k is 4: the first round gives 0x11, the second adds nothing and ends
      // the loop. It must end, as bits are only added and there are eight.
      for (;;) {
        int n = r | rotl8(r, k);
        if (n == r) return r;
        r = n;
      }
    }
    case TO_MOS: {
      int r = s_Possible_Alignment(&t->kids[0]);
      if (r < 1) return r;
      const FLD *f = t->kids[1].fld;
      return rotl8(r, f ? f->ofst % 8 : 0);
    }
    case TO_SUBSTR: case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F: case TO_BYTE8:
    case TO_BYTE8F: case TO_BYTE16: {
      int64_t v;
      if (t->nkids >= 2 && const_value(&t->kids[1], &v)) {
        int r = s_Possible_Alignment(&t->kids[0]);
        // A constant offset rotates the set of the base: offset 6 on set 1 gives 0x40.
        return r < 1 ? r : rotl8(r, (int)(v & 7));
      }
      if (t->nkids == 3 && const_value(&t->kids[2], &v))
        return from_align(v == 1 ? 1 : v == 2 ? 2 : v == 4 ? 4 : 8);
      return s_Possible_Alignment(&t->kids[0]) >= 1 ? 255 : 0;
    }
    default:
      if (t->opcode >= TO_TAS_INT && t->opcode <= TO_TAS_R8) return s_Possible_Alignment(&t->kids[0]);
      site(__LINE__);
      Internal_Error("Unexpected Node %s in s_Possible_Alignment", Op_Name(t->opcode));
  }
}

// Turns "unknown" (0) into 255, so that a caller testing bits sees every residue as possible.
int Possible_Alignment(const ND *t) {
  int r = s_Possible_Alignment(t);
  if (r == -1) return 1;
  if (r == -2 || r == 0) return 255;
  return r;
}

// Both results start at -1, so each early return means "unknown". The mask is one less than the
// alignment asked about: 7 gives the offset modulo 8.
void Address_Alignment(const ND *t, int32_t mask, int32_t *offset, int32_t *size) {
  *offset = -1;
  *size = -1;
  switch (t->opcode) {
    case TK_ID: {
      const ST *st = t->st;
      if (!st || ST_class(st) != CLASS_VAR) return;
      uint32_t sc = ST_sclass(st);
      bool known = ((sc == SCLASS_LOCAL || sc == SCLASS_SAVED || sc == SCLASS_STATIC || sc == SCLASS_DEFINED) &&
                    Is_Frame_Or_Data_Base(st->base)) ||
                   (sc == SCLASS_FORMAL && (st->flags_c & C_FORMAL_BIAS));
      if (!known) return;
      const int32_t tsize = st->ty ? st->ty->size : -1;
      // Only the alignment of the type is known, which is enough when it exceeds the mask: 8 & 7
      // is 0. Otherwise the results stay -1.
      if (is_deferred_local(st)) {
        int32_t a = ty_align(st->ty);
        if (st->ty && !TY_is_unaligned(st->ty) && mask < a) {
          *offset = a & mask;
          *size = tsize;
        }
        return;
      }
      int32_t o = st->ofst - (st->base && (st->base->flags_a & A_BIAS4) ? 4 : 0);
      *offset = o & mask;
      *size = tsize;
      const Seg_Descriptor *d7 = Seg_Desc(SEG_DATA), *d1 = Seg_Desc(SEG_LOCAL_VAR);
      if ((st->flags_c & C_PADDED) && ((d7 && st->base == d7->base) || (d1 && st->base == d1->base))) *size += 1;
      return;
    }
    case TO_ARRAYELT: {
      Address_Alignment(&t->kids[0], mask, offset, size);
      const TY *e = TY_elem(Tree_TY(&t->kids[0]));
      int32_t es = e ? e->size : 0;
      int64_t idx = 0;
      const bool known_index = t->nkids == 2 && const_value(&t->kids[1], &idx);
      // When the element size is a multiple of mask + 1 no index can change the masked offset, so
      // even an unknown index keeps it. Otherwise the index must be constant: element 3 of 12
      // bytes from offset 0 is 36 & 7 = 4.
      if (*offset >= 0 && (es & mask)) *offset = known_index ? (int32_t)((*offset + idx * es) & mask) : -1;
      // A constant index into a whole object leaves the bytes from that
      // element to the object's end (the string builtins need them).
      const int64_t skipped = idx * es;
      *size = known_index && *size >= 0 && es > 0 && idx >= 0 && skipped <= *size ? (int32_t)(*size - skipped) : -1;
      return;
    }
    case TO_MOS: {
      Address_Alignment(&t->kids[0], mask, offset, size);
      if (*offset >= 0 && t->kids[1].fld) *offset = (*offset + t->kids[1].fld->ofst) & mask;
      *size = -1;
      return;
    }
    case TO_DEREF:
      // The address of the object is the value of the pointer expression below.
      Address_Of_Expr(&t->kids[0], mask, offset, size);
      return;
    case OP_MACHINE: case OP_VMACHINE: {
      TY *ty = Tree_TY(t);
      *offset = ty_align(ty) & mask;
      *size = ty ? ty->size : -1;
      return;
    }
    case OP_NEW:
      return;
    default:
      if (t->nkids >= 2) Address_Alignment(&t->kids[1], mask, offset, size);
      return;
  }
}

void Address_Of_Expr(const ND *t, int32_t mask, int32_t *offset, int32_t *size) {
  *offset = -1;
  *size = -1;
  switch (t->opcode) {
    case TO_TAS_INT: case TO_TAS_LOG:
      Address_Of_Expr(&t->kids[0], mask, offset, size);
      return;
    case TO_TAS:
      Address_Of_Expr(&t->kids[1], mask, offset, size);
      return;
    case TO_ADDR:
      Address_Alignment(&t->kids[0], mask, offset, size);
      return;
    case OP_IADD: case OP_ISUB: {
      int64_t d;
      if (t->nkids != 2 || !const_value(&t->kids[1], &d)) return;
      // The pointer operand is resolved first; a constant added to an unknown offset tells
      // nothing.
      Address_Of_Expr(&t->kids[0], mask, offset, size);
      if (*offset < 0) return;
      // Masking also brings a negative sum into range: offset 0 less 3 with mask 7 is 5. The size
      // moves the other way, so 8 added to a 20-byte object leaves 12.
      if (t->opcode == OP_ISUB) d = -d;
      *offset = (int32_t)((*offset + d) & mask);
      if (*size > 0) *size = (int32_t)(*size - d);
      return;
    }
    default:
      return;
  }
}
