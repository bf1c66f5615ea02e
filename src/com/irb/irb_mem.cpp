// Memory address descriptors, loads, stores and the materialisation of
// symbol addresses and constants.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/driver/not_built.h"
#include "pwr/com/configur.h"
#include "pwr/com/irb/targ_hooks.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

bool indexaddr;

bool is_frame_base(const ST *b) {
  const PU_IR &p = PU();
  return b && (b == p.stack_st || b == p.frame_st || b == p.base_frame_st);
}

ND *fold_add(ND *a, ND *b) {
  if (!a) return b;
  if (!b) return a;
  return Fold_Node_2(OP_IADD, a, b, a->line);
}

Base_Addr add_const(Base_Addr d, int32_t c) {
  d.offset += c;
  return d;
}

// The index part of an element or byte access: constant and variable.
void index_part(ND *node, int32_t *c, ND **vary) {
  *c = 0;
  *vary = nullptr;
  ND *sum = nullptr;
  if (node->opcode == TO_ARRAYELT) {
    TY *aty = Tree_TY(Kid(node, 0));
    Array_Rec *ar = aty && aty->kind == KIND_ARRAY ? TY_array(aty) : nullptr;
    TY *elem = aty && aty->kind == KIND_ARRAY ? TY_elem(aty) : nullptr;
    int32_t stride = elem ? elem->size : 1;
    for (uint32_t i = 1; i < node->nkids; ++i) {
      ND *st_nd = ar && ar->dims && (int)i - 1 < ar->ndims ? ar->dims[i - 1].stride : nullptr;
      ND *s = st_nd ? st_nd : Make_Int_Const_Node(stride, BETYPE_I4);
      sum = fold_add(sum, Fold_Node_2(OP_IMPY, Kid(node, i), s, node->line));
    }
  } else if (node->nkids > 1) {
    sum = Kid(node, 1);
  }
  if (!sum) return;
  TCON t;
  if (Is_Const_Node(sum, &t)) {
    *c = Targ_To_Host(t);
    return;
  }
  if ((sum->opcode == OP_IADD || sum->opcode == OP_UADD) && Is_Const_Node(Kid(sum, 1), &t)) {
    *c = Targ_To_Host(t);
    *vary = Kid(sum, 0);
    return;
  }
  if ((sum->opcode == OP_ISUB || sum->opcode == OP_USUB) && Is_Const_Node(Kid(sum, 1), &t)) {
    *c = -Targ_To_Host(t);
    *vary = Kid(sum, 0);
    return;
  }
  *vary = sum;
}

Base_Addr leaf_addr(ND *tree) {
  Base_Addr d{};
  ST *s = tree->st;
  if (!s) return d;
  const PU_IR &p = PU();
  if (s == p.formal_st) {
    d.vary = Make_TN_Node(Formal_Area_Base(tree));
    return d;
  }
  if (ST_class(s) == CLASS_LABEL) {
    SET_ERROR_SITE("irb_mem", 1);
    Internal_Error("should not be taking address of label");
  }
  if (ST_sclass(s) == SCLASS_FORMAL && ST_formal_kind(s) == FORMAL_CFORM) {
    d.vary = Make_ID_Node(s);
    return d;
  }
  if (s->flags_a & A_TLS) {
    // Relative to the thread pointer, which the load of the symbol's
    // "@tprel" offset adds itself (Mem_Operands).
    d.base = tree;
    return d;
  }
  ST *b = ST_class(s) == CLASS_FUNC ? s : s->base;
  if (b == p.dfrd_st && p.dfrd_st) {
    d.base = Make_ID_Node(p.dfrd_st);
    d.dfrd_st = s;
    return d;
  }
  if (b == p.formal_st && b) {
    d.vary = Make_TN_Node(Formal_Area_Base(tree));
    d.offset = s->ofst == ST_UNALLOCATED ? 0 : s->ofst;
    return d;
  }
  if (is_frame_base(b)) {
    d.vary = Make_ID_Node(b);
    d.offset = s->ofst == ST_UNALLOCATED ? 0 : s->ofst;
    return d;
  }
  d.offset = (s->ofst == ST_UNALLOCATED || b == s || !b) ? 0 : s->ofst;
  d.base = (!b || b == s) ? tree : Make_ID_Node(b);
  return d;
}

int unit_betype(int op) {
  switch (op) {
    case TO_BYTE1: return BETYPE_U1;
    case TO_BYTE2: return BETYPE_U2;
    case TO_BYTE4: return BETYPE_U4;
    case TO_BYTE4F: return BETYPE_R4;
    case TO_BYTE8: return BETYPE_I8;
    case TO_BYTE8F: return BETYPE_R8;
    case TO_BYTE16: return BETYPE_V16;
    default: return 0;
  }
}

// Pointers are 32 bits but live in 64-bit registers: a computed address
// (an index scaled, a pointer plus an unsigned offset near 4 GB) can carry
// into the high word, which the 64-bit effective address would keep.
// The largest value of an index masked by a non-negative constant (perhaps
// shifted left by a constant), or -1: such a value is held whole in its
// register and cannot take an address past 4 GB.
int64_t masked_bound(const ND *v) {
  while (v && (v->opcode == TO_TAS || v->opcode == TO_TAS_INT)) v = Kid(v, v->nkids > 1 ? 1 : 0);
  if (!v) return -1;
  // A 4-byte extension of a value below 2^31 leaves it as it is.
  if ((v->opcode == OP_COPY4Z || v->opcode == OP_COPY4S || v->opcode == OP_ZEXT48 || v->opcode == OP_SEXT48) &&
      v->nkids == 1)
    return masked_bound(Kid(v, 0));
  if (v->nkids != 2) return -1;
  TCON c;
  if (v->opcode == OP_BAND) {
    for (uint32_t k = 0; k < 2; ++k)
      if (Is_Const_Node(Kid(v, k), &c)) {
        const int64_t m = Targ_To_Host_64(c);
        return m >= 0 && m < (int64_t{1} << 24) ? m : -1;
      }
    return -1;
  }
  if ((v->opcode == OP_ASHL || v->opcode == OP_LSHL) && Is_Const_Node(Kid(v, 1), &c)) {
    const int64_t k = Targ_To_Host_64(c);
    const int64_t m = k >= 0 && k <= 4 ? masked_bound(Kid(v, 0)) : -1;
    return m >= 0 ? m << k : -1;
  }
  if (v->opcode == OP_IMPY || v->opcode == OP_UMPY)
    for (uint32_t k = 0; k < 2; ++k)
      if (Is_Const_Node(Kid(v, k), &c)) {
        const int64_t f = Targ_To_Host_64(c);
        const int64_t m = f >= 0 && f <= 16 ? masked_bound(Kid(v, 1 - k)) : -1;
        return m >= 0 ? m * f : -1;
      }
  return -1;
}

bool may_carry_out(const ND *v) {
  while (v && (v->opcode == TO_TAS || v->opcode == TO_TAS_INT)) v = Kid(v, v->nkids > 1 ? 1 : 0);
  if (!v) return false;
  if (masked_bound(v) >= 0) return false;
  switch (v->opcode) {
    case OP_IADD: case OP_UADD: case OP_ISUB: case OP_USUB: case OP_IMPY: case OP_UMPY: case OP_ASHL: case OP_LSHL:
    case OP_BAND: case OP_BOR: case OP_LOADADDR_SCALED:
      return true;
    default:
      return false;
  }
}

// An unsigned word added to a pointer: held zero-extended, it may take the
// 64-bit sum past 4 GB where the 32-bit sum wraps round.
bool may_wrap_round(const ND *v) {
  TY *t = Tree_TY(v);
  return t && t->kind == KIND_SCALAR && t->size == 4 && !Is_Float_TY(t) && !Is_Signed_Int_TY(t) &&
         masked_bound(v) < 0;
}

// The low word of an address as the whole register.
TN *address_low_word(ND *node, TN *address) {
  INS *ins = Gen_Op_INS(node, OP_ZEXT48, nullptr, 4, false, false, 1, address);
  Append_INS(ins);
  return ins->result;
}

// Whether a variable's address plus a displacement is a multiple of 4
// (a doubleword access takes such a low part as its displacement).
bool sym_word_aligned(const ST *s, int32_t offset) {
  return ST_class(s) == CLASS_VAR && !(s->flags_a & A_TLS) && s->ty && s->ty->align >= 4 && (offset & 3) == 0;
}

TN *sym_literal(ST *s, int32_t offset) {
  TN *lit = Gen_Sym_Lit_TN(s->name ? s->name : "", false);
  // A thread-local symbol stands for its offset from the thread pointer
  // ("@tprel"), with or without a displacement.
  if (offset != 0 || (s->flags_a & A_TLS)) lit = Gen_Sym_Lit_TN(Sym_Ref_Str(lit, offset), false);
  if (sym_word_aligned(s, offset)) lit->flags |= TN_SYM_WORD_ALIGNED;
  return lit;
}

TN *add_const_to(ND *node, TN *base, int32_t c) {
  TN *lit = Targ_Imm_Fits_Op(OP_UADD, c) ? Gen_Lit_TN(c, 4) : nullptr;
  if (!lit) {
    INS *l = Gen_Op_INS(node, OP_ILDLIT, nullptr, 4, false, true, 1, Gen_Lit_TN(c, 4));
    Append_INS(l);
    lit = l->result;
  }
  INS *ins = Gen_Op_INS(node, OP_UADD, nullptr, 4, false, true, 2, base, lit);
  Append_INS(ins);
  return ins->result;
}

TN *load_constant(ND *tree, TN *target) {
  TCON c;
  int bt = Is_Const_Node(tree, &c);
  INS *ins = nullptr;
  if (bt == BETYPE_R4 && Op_Desc_Valid(OP_FLDLIT)) {
    ins = Gen_Op_INS(tree, OP_FLDLIT, target, 4, target != nullptr, true, 1, Gen_Lit_TN((int32_t)c.value[0], 4));
  } else if (bt == BETYPE_R8 && Op_Desc_Valid(OP_DLDLIT)) {
    ins = Gen_Op_INS(tree, OP_DLDLIT, target, 8, target != nullptr, true, 2, Gen_Lit_TN((int32_t)c.value[1], 4),
                     Gen_Lit_TN((int32_t)c.value[0], 4));
  } else if (bt == BETYPE_I8 || bt == BETYPE_U8) {
    int64_t v = Targ_To_Host_64(c);
    if (Op_Desc_Valid(OP_LLDLIT))
      ins = Gen_Op_INS(tree, OP_LLDLIT, target, 8, target != nullptr, true, 2, Gen_Lit_TN((int32_t)(v >> 32), 4),
                       Gen_Lit_TN((int32_t)v, 4));
    else if (TN *t = Targ_Int64_Immediate(tree, v, target))
      return t;
  } else if (bt && !BETYPE_Is_Float(bt) && bt != BETYPE_V16) {
    ins = Gen_Op_INS(tree, OP_ILDLIT, target, 4, target != nullptr, true, 1, Gen_Lit_TN(Targ_To_Host(c), 4));
  }
  if (!ins) {
    SET_ERROR_SITE("irb_mem", 2);
    Internal_Error("constants of BETYPE %d through memory", bt);
  }
  Append_INS(ins);
  ins->result->flags |= TN_INVARIANT;
  if (BETYPE_Is_Float(bt)) ins->result->flags |= TN_FLOAT;
  return ins->result;
}

// The address of a label (`&&l`): the local symbol the code emitter places
// at the label's block.
TN *label_address(ND *tree, ST *label, TN *target) {
  label->flags_c |= C_ADDR_TAKEN;
  char name[32];
  std::snprintf(name, sizeof name, "..Lb.%d", (int)label->label_no);
  return Load_Sym_Addr(target, Gen_Sym_Lit_TN(name, false), tree);
}

TN *address_of(ND *tree, TN *target) {
  ND *k = Kid(tree, 0);
  if (k->opcode == TK_LABEL && k->st) return label_address(tree, k->st, target);
  TN *base, *off;
  int scale;
  Mem_Operands(k, OP_UADD, &base, &off, &scale);
  TN *r;
  if (!base) {
    if (off->flags & TN_LIT) r = Load_Sym_Addr(target, off, tree);
    else r = off;
  } else {
    INS *ins = Gen_Op_INS(tree, OP_UADD, target, 4, target != nullptr, true, 2, base, off);
    Append_INS(ins);
    r = ins->result;
  }
  if (k->opcode == TK_ID) r->flags |= TN_INVARIANT;
  return r;
}

}  // namespace

TN *Formal_Area_Base(ND *node) {
  // The caller's stack pointer, which the argument area hangs from, is the
  // back chain word the prologue stored at 0(sp); pointers are 32 bits and
  // the stack lies below 4 GB, so its low word is the address.  Read afresh
  // at each use: nothing has to stay live across blocks.
  PU().needs_back_chain = true;
  // An integer result of its own: the node may be a floating formal.
  INS *ins = Gen_Op_INS(node, OP_LOAD, New_TN(4, false, false), 4, true, false, 2, Irb_TNs().stack,
                        Gen_Lit_TN(4, 4));
  Append_INS(ins);
  // The word is this frame's own: no call changes it.  The optimiser finds
  // the load through its definer and classes it with the formal it
  // reaches.
  ins->result->definer = ins;
  ins->result->flags |= TN_LOAD;
  return ins->result;
}

void Irb_Init_Mem() { indexaddr = ctrl_num(CTRL_indexaddr) != 0; }

Base_Addr Gen_Base_Addr(ND *tree) {
  // Each level of an element chain asks the type of the level below.
  Tree_TY_Memo memo;
  for (int guard = 0; guard < 1000000; ++guard) {
    switch (tree->opcode) {
      case TO_TAS_INT: case TO_ADDR: tree = Kid(tree, 0); continue;
      case TO_TAS: tree = Kid(tree, tree->nkids > 1 ? 1 : 0); continue;
      case TO_COMMA:
        // An object a comma yields (an inlined call's result): its
        // statements run first, once; the comma becomes the object.
        for (uint32_t i = 0; i + 1 < tree->nkids; ++i) Irb_Stmt(Kid(tree, i));
        Irb_Advance_Epoch();
        *tree = *Kid(tree, tree->nkids - 1);
        continue;
      default: break;
    }
    break;
  }
  switch (tree->opcode) {
    case TK_ID: return leaf_addr(tree);
    case TO_MOS: {
      Base_Addr d = Gen_Base_Addr(Kid(tree, 0));
      if (tree->nkids > 1 && Kid(tree, 1)->opcode == TO_FLD && Kid(tree, 1)->fld) d.offset += Kid(tree, 1)->fld->ofst;
      return d;
    }
    case TO_DEREF: {
      ND *ptr = Kid(tree, 0);
      int32_t c = 0;
      TCON t;
      if ((ptr->opcode == OP_IADD || ptr->opcode == OP_UADD) && Is_Const_Node(Kid(ptr, 1), &t)) {
        c = Targ_To_Host(t);
        ptr = Kid(ptr, 0);
      } else if ((ptr->opcode == OP_ISUB || ptr->opcode == OP_USUB) && Is_Const_Node(Kid(ptr, 1), &t)) {
        c = -Targ_To_Host(t);
        ptr = Kid(ptr, 0);
      }
      if (ptr->opcode == TO_ADDR && Kid(ptr, 0)->opcode == TK_ID && ctrl_num(CTRL_farcall) == 0)
        return add_const(leaf_addr(Kid(ptr, 0)), c);
      Base_Addr d{};
      d.offset = c;
      d.vary = ptr;
      return d;
    }
    case TO_ARRAYELT: case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F: case TO_BYTE8: case TO_BYTE8F:
    case TO_BYTE16: {
      Base_Addr d = Gen_Base_Addr(Kid(tree, 0));
      int32_t c;
      ND *v;
      index_part(tree, &c, &v);
      d.offset += c;
      if (v) d.vary = d.vary ? Make_Node_2(OP_IADD, d.vary, v, tree->line) : v;
      return d;
    }
    default:
      if (Is_Const_Node(tree)) return leaf_addr(tree);
      SET_ERROR_SITE("irb_mem", 3);
      Internal_Error("BAD TREE 0x%x to Gen_Base_Addr", (unsigned)(uintptr_t)tree);
  }
}

bool Is_Memory_Ref(const ND *tree) {
  for (int guard = 0; guard < 1000000; ++guard) {
    switch (tree->opcode) {
      case TK_ID: {
        const ST *s = tree->st;
        if (!s || ST_global_reg(s)) return false;
        if (ST_class(s) == CLASS_FUNC || ST_class(s) == CLASS_LABEL) return true;
        if (s->base == BOUR_ST()) return false;
        return !(ST_sclass(s) == SCLASS_FORMAL && ST_formal_kind(s) == FORMAL_REG);
      }
      case TO_DEREF: return true;
      case TO_ARRAYELT: case TO_MOS: case TO_SUBSTR: case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F:
      case TO_BYTE8: case TO_BYTE8F: case TO_BYTE16:
        tree = Kid(tree, 0);
        continue;
      default: return Is_Const_Node(tree) != 0;
    }
  }
  return false;
}

Mem_Ops Mem_Opcodes(ND *tree) {
  int bt = unit_betype(tree->opcode);
  TY *ty = bt ? BETYPE_TY(bt) : Tree_TY(tree);
  if (!bt && ty) {
    if (ty->kind == KIND_POINTER) bt = BETYPE_U4;
    else if (ty->kind == KIND_SCALAR) bt = TY_BETYPE(ty);
    else
      switch (ty->size) {
        case 1: bt = ctrl_num(CTRL_char) ? BETYPE_I1 : BETYPE_U1; break;
        case 2: bt = BETYPE_I2; break;
        case 4: bt = BETYPE_I4; break;
        case 8: bt = BETYPE_I8; break;
        case 16: bt = BETYPE_V16; break;
        default:
          Error_At_Current_Pos("illegal use of non pointer-sized var in load");
          return Mem_Ops{};
      }
  }
  switch (bt) {
    case BETYPE_I1:
      return {Op_Desc_Valid(OP_LOADBYTE) ? OP_LOADBYTE : OP_LOADUBYTE, OP_STOREBYTE, OP_LOADUBYTE_SCALED,
              OP_STOREBYTE_SCALED, false, 1};
    case BETYPE_U1: return {OP_LOADUBYTE, OP_STOREBYTE, OP_LOADUBYTE_SCALED, OP_STOREBYTE_SCALED, false, 1};
    case BETYPE_I2:
      return {Op_Desc_Valid(OP_LOADHALF) ? OP_LOADHALF : OP_LOADUHALF, OP_STOREHALF, OP_LOADHALF_SCALED,
              OP_STOREHALF_SCALED, false, 2};
    case BETYPE_U2: return {OP_LOADUHALF, OP_STOREHALF, OP_LOADUHALF_SCALED, OP_STOREHALF_SCALED, false, 2};
    case BETYPE_I4: case BETYPE_U4: return {OP_LOAD, OP_STORE, OP_LOAD_SCALED, OP_STORE_SCALED, false, 4};
    case BETYPE_I8: case BETYPE_U8:
      return {OP_LOADDOUBLE, OP_STOREDOUBLE, OP_LOADDOUBLE_SCALED, OP_STOREDOUBLE_SCALED, false, 8};
    case BETYPE_R4: return {OP_LOAD, OP_STORE, OP_LOAD_SCALED, OP_STORE_SCALED, true, 4};
    case BETYPE_R8: return {OP_LOADDOUBLE, OP_STOREDOUBLE, OP_LOADDOUBLE_SCALED, OP_STOREDOUBLE_SCALED, true, 8};
    case BETYPE_V16: return {OP_LOADQUAD, OP_STOREQUAD, OP_LOADQUAD_SCALED, OP_STOREQUAD_SCALED, false, 16};
    default:
      SET_ERROR_SITE("irb_mem", 4);
      Internal_Error("Can not handle ty%1d ", ty ? ty->id : 0);
  }
}

void Mem_Operands(ND *tree, int opcode, TN **base, TN **offset, int *scale) {
  *base = *offset = nullptr;
  *scale = 0;
  Base_Addr d = Gen_Base_Addr(tree);
  const PU_IR &p = PU();
  ST *sym = d.base ? d.base->st : nullptr;
  if (sym == p.dfrd_st && p.dfrd_st && d.dfrd_st) {
    char name[64];
    std::snprintf(name, sizeof name, "%s$%d", p.dfrd_st->name, (int)d.dfrd_st->serial);
    TN *lit = Gen_Sym_Lit_TN(name, false);
    if (d.offset) lit = Gen_Sym_Lit_TN(Sym_Ref_Str(lit, d.offset), false);
    *offset = lit;
    if (d.vary) *base = may_carry_out(d.vary) ? address_low_word(tree, Irb_Expr(d.vary)) : Irb_Expr(d.vary);
    else *base = Irb_TNs().stack;
    return;
  }
  if (!d.vary && !sym) {
    *offset = Gen_Lit_TN(d.offset, 4);
    return;
  }
  if (sym && (sym->flags_a & A_TLS)) {
    // The thread pointer plus the symbol's offset from it (with the
    // constant displacement), never split into high and low parts: the
    // literal's load forms that sum itself (addi from r13); a variable part
    // is added to it.
    sym->flags_a |= A_MARK;
    INS *address = Gen_Op_INS(tree, OP_ILDLIT, nullptr, 4, false, true, 1, sym_literal(sym, d.offset));
    Append_INS(address);
    address->result->flags |= TN_INVARIANT;
    if (!d.vary) {
      *offset = address->result;
      return;
    }
    INS *sum = Gen_Op_INS(tree, OP_UADD, nullptr, 4, false, true, 2, address->result, Irb_Expr(d.vary));
    Append_INS(sum);
    *offset = may_carry_out(d.vary) ? address_low_word(tree, sum->result) : sum->result;
    return;
  }
  if (!d.vary) {
    sym->flags_a |= A_MARK;
    TN *lit = sym_literal(sym, d.offset);
    if (Op_Desc_Valid(OP_LOADHI) && !std::strstr(lit->sym, "@tprel")) {
      INS *hi = Gen_Op_INS(tree, OP_LOADHI, nullptr, 4, false, true, 1, lit);
      Append_INS(hi);
      hi->result->flags |= TN_INVARIANT;
      *base = hi->result;
      *offset = lit;
    } else {
      *offset = Load_Sym_Addr(nullptr, lit, tree);
    }
    return;
  }
  const bool allow_index = indexaddr && Op_Desc_Valid(OP_LOAD_SCALED);
  const bool carry = may_carry_out(d.vary);
  // Base and index apart (an indexed access) only when their sum cannot
  // leave the low 4 GB: neither is a computed value, and neither is an
  // unsigned word that may be near 4 GB, a step back that wraps round
  // ((int *)(c + 0xfffffffcu) is c - 4).
  if ((opcode == OP_UADD || allow_index) && !sym && d.offset == 0 &&
      (d.vary->opcode == OP_IADD || d.vary->opcode == OP_UADD) && !may_carry_out(Kid(d.vary, 0)) &&
      !may_carry_out(Kid(d.vary, 1)) && !may_wrap_round(Kid(d.vary, 0)) && !may_wrap_round(Kid(d.vary, 1))) {
    *base = Irb_Expr(Kid(d.vary, 0));
    *offset = Irb_Expr(Kid(d.vary, 1));
    return;
  }
  // A pointer plus a computed signed index: the pointer as it is (pointer
  // values are kept zero-extended) and the index's byte offset
  // sign-extended, so that the 64-bit sum the access forms is the
  // element's address. An unsigned offset stays in the 32-bit sum: one
  // near 4 GB is a step back that wraps round.
  if (indexaddr && opcode != OP_UADD && !sym && d.offset == 0 &&
      (d.vary->opcode == OP_IADD || d.vary->opcode == OP_UADD)) {
    for (uint32_t p = 0; p < 2; ++p) {
      ND *ptr = Kid(d.vary, p), *index = Kid(d.vary, 1 - p);
      TY *pty = Tree_TY(ptr), *ity = Tree_TY(index);
      if (!pty || pty->kind != KIND_POINTER || may_carry_out(ptr) || !ity || ity->kind != KIND_SCALAR ||
          ity->size != 4 || !Is_Signed_Int_TY(ity))
        continue;
      *base = Targ_Widen_Index(Irb_Expr(ptr), true);
      *offset = Targ_Widen_Index(Irb_Expr(index), false);
      return;
    }
  }
  TN *b = Irb_Expr(d.vary);
  if (sym) {
    // The variable part plus the symbol's whole address, with the constant
    // as the displacement: the members and elements of one variable share
    // that base (the address itself is invariant).
    sym->flags_a |= A_MARK;
    INS *sum = Gen_Op_INS(tree, OP_UADD, nullptr, 4, false, true, 2, b, Load_Sym_Addr(nullptr, sym_literal(sym, 0), tree));
    Append_INS(sum);
    b = sum->result;
  }
  if (carry) b = address_low_word(tree, b);
  if (d.offset == 0) {
    *offset = b;
    return;
  }
  if (Targ_Imm_Fits_Op(opcode == OP_UADD ? OP_UADD : OP_IADD, d.offset) &&
      !((opcode == OP_LOADDOUBLE || opcode == OP_STOREDOUBLE) && (d.offset & 3))) {
    *base = b;
    *offset = Gen_Lit_TN(d.offset, 4);
    return;
  }
  *offset = add_const_to(tree, b, d.offset);
}

TN *Load_Sym_Addr(TN *target, TN *lit, ND *node) {
  const bool symbolic = (lit->flags & TN_LIT) && !(lit->flags & TN_HAS_VALUE);
  INS *ins;
  if (symbolic && Op_Desc_Valid(OP_LOADHI)) {
    if (std::strstr(lit->sym, "@tprel")) {
      if (!target) return lit;
      ins = Gen_Op_INS(node, OP_ILDLIT, target, 4, true, true, 1, lit);
    } else {
      INS *hi = Gen_Op_INS(node, OP_LOADHI, nullptr, 4, false, true, 1, lit);
      Append_INS(hi);
      hi->result->flags |= TN_INVARIANT;
      ins = Gen_Op_INS(node, OP_UADD, target, 4, target != nullptr, true, 2, hi->result, lit);
    }
  } else {
    ins = Gen_Op_INS(node, OP_ILDLIT, target, 4, target != nullptr, true, 1, lit);
  }
  Append_INS(ins);
  ins->result->flags |= TN_INVARIANT;
  return ins->result;
}

namespace {

// A global register variable: its reads and writes are of the register
// itself, never combined or kept across anything, since any call may
// change it.
bool is_global_reg(const ND *tree) { return tree->opcode == TK_ID && tree->st && ST_global_reg(tree->st); }

TN *global_reg_read(ND *tree, TN *target) {
  const ST *s = tree->st;
  const char file = ST_global_reg(s)[0];
  const int size = file == 'f' ? s->ty->size : file == 'v' ? 16 : 8;
  const int mop = file == 'f' ? MOP_freg : file == 'v' ? MOP_vreg : MOP_reg;
  INS *ins = Gen_Op_INS(tree, OP_MACHINE, nullptr, size, true, false, 2, Gen_Lit_TN(mop, 4),
                        Gen_Lit_TN(std::atoi(ST_global_reg(s) + 1), 4));
  Append_INS(ins);
  TN *r = ins->result;
  if (file == 'f') r->flags |= TN_FLOAT;
  if (file == 'v') r->flags = (r->flags & ~TN_FLOAT) | TN_VECTOR;
  // What another routine or an asm text left in the register is brought
  // within the variable's type.
  if (file == 'r') {
    if (int op = Ext_Opcode_If_Needed(s->ty, r)) {
      INS *e = Gen_Op_INS(tree, op, nullptr, s->ty->size < 4 ? 4 : s->ty->size, true, false, 1, r);
      Append_INS(e);
      r = e->result;
    }
  }
  if (!target) return r;
  INS *copy = Gen_Op_INS(tree, OP_COPY, target, target->size, true, false, 1, r);
  Append_INS(copy);
  return copy->result;
}

TN *global_reg_write(ND *source, ND *target, TN *value) {
  const ST *s = target->st;
  if (!value) value = Irb_Expr(source);
  const char file = ST_global_reg(s)[0];
  INS *ins = Gen_Op_INS(source ? source : target, OP_VMACHINE, nullptr, 4, true, false, 3,
                        Gen_Lit_TN(file == 'f' ? MOP_setfreg : file == 'v' ? MOP_setvreg : MOP_setreg, 4), Gen_Lit_TN(std::atoi(ST_global_reg(s) + 1), 4),
                        value);
  Append_INS(ins);
  ins->result->flags |= TN_DUMMY | TN_VOLATILE;
  return value;
}

}  // namespace

TN *Irb_Store(ND *tree, TN *target, bool allow_radical) {
  if (is_global_reg(tree)) return global_reg_read(tree, target);
  if (tree->opcode == TO_REF) tree = Make_Node_1(TO_ADDR, Kid(tree, 0), tree->line);
  if (tree->opcode == TO_ADDR && !(tree->flags & ND_PIC)) {
    if (Kid(tree, 0)->opcode == TK_ID && Kid(tree, 0)->st) Kid(tree, 0)->st->flags_c |= C_ADDR_TAKEN;
    return address_of(tree, target);
  }
  if (tree->opcode == TO_TN) return tree->tn;
  if (Is_Const_Node(tree)) return load_constant(tree, target);
  if (tree->opcode == TK_ID && tree->st) {
    ST *s = tree->st;
    if (ST_sclass(s) == SCLASS_FORMAL && ST_formal_kind(s) == FORMAL_REG && ST_reg_tn(s) && !target) return ST_reg_tn(s);
    if (!target && allow_radical && ID_Can_Be_Radical(tree)) return Radical_TN_Of_ST(s);
  }
  return load_from_memory(tree, target);
}

TN *load_from_memory(ND *tree, TN *target) {
  if (tree->opcode == TO_ADDR) tree = Kid(tree, 0);
  Mem_Ops m = Mem_Opcodes(tree);
  if (!m.size) return Irb_TNs().toc;
  TN *base, *off;
  int scale;
  Mem_Operands(tree, m.load, &base, &off, &scale);
  // A unit of an aggregate copy is moved as it is, never extended.
  TY *ty = unit_betype(tree->opcode) ? nullptr : Tree_TY(tree);
  int ext = 0;
  if (!target && ty && ty->kind == KIND_SCALAR && !BETYPE_Is_Float(TY_BETYPE(ty)) && BETYPE_Is_Signed(TY_BETYPE(ty))) {
    if (m.size == 1 && m.load == OP_LOADUBYTE) ext = OP_SEXT14;
    if (m.size == 2 && m.load == OP_LOADUHALF) ext = OP_SEXT24;
  }
  const int size = m.size < 4 ? 4 : m.size;
  INS *ins = base ? Gen_Op_INS(tree, m.load, target, size, target != nullptr, target == nullptr, 2, base, off)
                  : Gen_Op_INS(tree, m.load, target, size, target != nullptr, target == nullptr, 1, off);
  Append_INS(ins);
  TN *r = ins->result;
  r->flags |= TN_LOAD;
  if (m.is_float) r->flags |= TN_FLOAT;
  if (ext) {
    INS *e = Gen_Op_INS(tree, ext, nullptr, 4, false, true, 1, r);
    Append_INS(e);
    r = e->result;
  }
  return r;
}

TN *Irb_Assign(ND *source, ND *target, TN *value) {
  if (is_global_reg(target)) return global_reg_write(source, target, value);
  if (!Irb_No_Radical_Assign && ID_Can_Be_Radical(target)) {
    if (!value) value = Irb_Expr(source);
    if (!Query_Trace_Flag(TRACE_DEBUG, 149)) {
      if (int op = Ext_Opcode_If_Needed(target->st->ty, value)) {
        INS *e = Gen_Op_INS(source ? source : target, op, nullptr, 4, false, true, 1, value);
        Append_INS(e);
        value = e->result;
      }
    }
    Assign_To_Radical(target, value);
    return value;
  }
  if (target->opcode == TK_ID && target->st) {
    ST *s = target->st;
    if (ST_sclass(s) == SCLASS_FORMAL && ST_formal_kind(s) == FORMAL_REG && ST_reg_tn(s)) {
      if (!value) value = Irb_Expr(source);
      INS *ins = Gen_Op_INS(source ? source : target, OP_REGCOPY, nullptr, ST_reg_tn(s)->size, true, true, 2, value,
                            ST_reg_tn(s));
      Append_INS(ins);
      ins->result->flags |= TN_DUMMY;
      return value;
    }
  }
  Mem_Ops m = Mem_Opcodes(target);
  if (!m.size) return value;
  TN *base, *off;
  int scale;
  Mem_Operands(target, m.store, &base, &off, &scale);
  if (!value) value = Irb_Expr(source);
  const int size = m.size < 4 ? 4 : m.size;
  ND *src = source ? source : target;
  INS *ins = base ? Gen_Op_INS(src, m.store, nullptr, size, false, true, 3, value, base, off)
                  : Gen_Op_INS(src, m.store, nullptr, size, false, true, 2, value, off);
  Append_INS(ins);
  ins->result->flags |= TN_STORE | TN_DUMMY;
  return value;
}
