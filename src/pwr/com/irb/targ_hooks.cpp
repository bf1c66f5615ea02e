// Target hooks of the IR builder.
#include "pwr/com/irb/targ_hooks.h"

#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int MOP_vspltisw = 1200, MOP_vspltish = 1199, MOP_vspltisb = 1198;

// Shifts out the trailing zeros, then tests for the form 2^k - 1. For 0x0FF0 the shifted value is
// 0xFF, and 0xFF & 0x100 is 0, so it passes; 0x80000001 wraps around the word and fails. Zero must
// be refused first, or the shift loop would never end.
bool one_run_of_ones(uint32_t v) {
  if (v == 0) return false;
  while (!(v & 1)) v >>= 1;
  return (v & (v + 1)) == 0;
}

// Debug flag 149 stops the extension tests below from trusting a TN just because it is marked
// TN_RADICAL.
bool debug149() { return Query_Trace_Flag(TRACE_DEBUG, 149) != 0; }

int def_op(const TN *t) { return t && t->definer ? t->definer->opcode : 0; }

// Tells whether the whole 64-bit register is already meaningful though the TN may be marked 4
// bytes. A TN with no defining instruction is refused before its size is looked at.
bool tn_is_full_width(const TN *t) {
  if (!t || !t->definer) return false;
  if (t->size == 8) return true;
  const INS *d = t->definer;
  const Irb_PU_TNs &s = Irb_TNs();
  if ((d->opcode == OP_IADD || d->opcode == OP_UADD) && d->count >= 2) {
    TN *o0 = d->ops[0], *o1 = d->ops[1];
    bool lit1 = (o1->flags & TN_LIT) || o1 == s.toc || def_op(o1) == OP_ILDLIT;
    if (lit1 && (o0 == s.stack || o0 == s.frame)) return true;
    // An address built from two halves: the add takes the same valueless literal whose high part
    // OP_LOADHI put into the first operand.
    if ((o1->flags & TN_LIT) && !(o1->flags & TN_HAS_VALUE) && o0->definer && o0->definer->opcode == OP_LOADHI &&
        o0->definer->count >= 1 && o0->definer->ops[0] == o1)
      return true;
  }
  return d->opcode == OP_IMPY && d->count >= 1 && d->ops[0]->size == 8;
}

}  // namespace

bool Targ_Imm_Fits_Op(int op, int32_t v) {
  if (op == OP_ILDLIT) return true;
  const Op_Desc *d = Op_Desc_Of(op);
  // Operations with a floating result take no immediate; loads are let through to the range tests.
  if (d && Op_Desc_Valid(op) && !(d->flags & MDF_LOAD) && (d->variant & MDV_FLOAT_RESULT)) return false;
  switch (op) {
    case OP_TOUCH: case OP_BANDN: case OP_BNAND: case OP_BORN: case OP_BNOR: case OP_BXORN: case OP_BNOT:
    case OP_LEAD0:
      return false;
    case OP_BAND:
      // A mask such as 0x00FF0000 passes here although it is far outside the 16-bit range; other
      // masks, such as 5, still go to the 0 to 32767 test below.
      if (one_run_of_ones((uint32_t)v)) return true;
      break;
    case OP_BOR: case OP_BXOR:
      if (((uint32_t)v & 0x8000FFFFu) == 0) return true;
      break;
    case OP_ISUB: case OP_USUB:
      // Subtracting v is tested as adding -v, so 32768 fits (as -32768) but -32768 does not. The
      // negation is unsigned because negating the smallest int would overflow.
      v = (int32_t)(0u - (uint32_t)v);
      break;
    case OP_LSHL: case OP_ASHL: case OP_LSHR: case OP_ASHR:
      // The unsigned comparison also refuses negative shift counts.
      return (uint32_t)v <= (Targ_GPR64 ? 63u : 31u);
    case OP_VLDLIT:
      return Vec_Splat_Imm_Fits(v, nullptr, nullptr);
    default:
      break;
  }
  if (Op_Result_Is_Vector(op)) return false;
  // The doubleword forms need an offset that is a multiple of 4, since the instruction has no room
  // for the low two bits.
  if ((op == OP_LOADDOUBLE || op == OP_STOREDOUBLE) && (v & 3)) return false;
  // Below 32768 a value reads the same whether its 16 bits are sign- or zero-extended.
  if (op == OP_ULT || op == OP_UGT || op == OP_BAND || op == OP_BOR || op == OP_BXOR) return v >= 0 && v <= 32767;
  return v >= -32768 && v <= 32767;
}

bool Targ_Imm_Fits_Compare(int cond, int32_t v) {
  // Conditions 7 to 10 get the unsigned range of OP_ULT, so -1 is refused for them; other
  // conditions use the signed range.
  return Targ_Imm_Fits_Op(cond >= 7 && cond <= 10 ? OP_ULT : OP_IEQ, v);
}

// Looks for a splat of a value from -16 to 15, trying words, then halfwords, then bytes.
// 0x00050005 is too large as a word but has two equal halves of 5, so it becomes vspltish 5;
// 0x03030303 becomes vspltisb 3. The outputs may be null and are left untouched on failure.
bool Vec_Splat_Imm_Fits(int32_t v, int *mop, int32_t *imm) {
  int m = 0;
  int32_t i = 0;
  int16_t h = (int16_t)((uint32_t)v >> 16);
  int8_t b = (int8_t)((uint32_t)v >> 24);
  uint32_t u = (uint32_t)v;
  if (v >= -16 && v <= 15) m = MOP_vspltisw, i = v;
  else if (h >= -16 && h <= 15 && (u & 0xffff) == (u >> 16)) m = MOP_vspltish, i = h;
  else if (b >= -16 && b <= 15 && (u & 0xff) == (u >> 24) && ((u >> 8) & 0xff) == (u >> 24) &&
           ((u >> 16) & 0xff) == (u >> 24))
    m = MOP_vspltisb, i = b;
  if (!m) return false;
  if (mop) *mop = m;
  if (imm) *imm = i;
  return true;
}

TN *Targ_Int64_Immediate(ND *node, int64_t value, TN *target) {
  // Only values that survive the trip through 32 bits are handled: -1 does, 0x80000000 does not.
  // Null means that no instruction was appended.
  if (value != (int64_t)(int32_t)value) return nullptr;
  TN *lit = Gen_Lit_TN((int32_t)value, 8);
  INS *ins = Gen_Op_INS(node, OP_ILDLIT, target, 8, target != nullptr, target == nullptr, 1, lit);
  Append_INS(ins);
  ins->result->flags |= TN_INVARIANT;
  return ins->result;
}

TN *Make_Radical_TN_For_ST(ST *st) {
  TY *ty = st->ty;
  int size = TY_Reg_Size(ty);
  bool flt = Is_Float_TY(ty);
  // Without a single-precision add in the machine description, a 4-byte float is kept in an 8-byte
  // register.
  if (flt && ty->size == 4 && !Op_Desc_Valid(OP_FADDSSS)) size = 8;
  TN *tn = New_TN(size, flt, Is_Vector_TY(ty));
  tn->flags |= TN_RADICAL;
  st->tn = tn;
  return tn;
}

// Judges by the defining opcode first and by the type only for radical TNs. Zero extensions from
// bytes and halfwords count too, as their results are never negative; OP_ZEXT48 is left out
// because its bit 31 may be set.
bool Targ_Is_Sign_Extended(const TN *t, const TY *ty) {
  switch (def_op(t)) {
    case OP_SEXT12: case OP_SEXT14: case OP_SEXT24: case OP_SEXT18: case OP_SEXT28: case OP_SEXT48:
    case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT24: case OP_ZEXT18: case OP_ZEXT28: case OP_LOADBYTE:
    case OP_LOADUBYTE: case OP_LOADHALF: case OP_LOADUHALF: case OP_ILDLIT: case OP_COPY4S:
      return true;
    case OP_LOAD:
      // This is the exact opposite of the OP_LOAD case in Targ_Is_Zero_Extended: with Targ_Copy4S
      // every such load counts as zero-extended, otherwise the signedness of the type decides.
      return !Targ_Copy4S && Is_Signed_Int_TY(ty);
    case OP_ASHR:
      return t->size == 4;
    default:
      return !debug149() && (t->flags & TN_RADICAL) && t->size == 4 && !(t->flags & TN_FLOAT) && Is_Signed_Int_TY(ty);
  }
}

bool Targ_Is_Zero_Extended(const TN *t, const TY *ty) {
  switch (def_op(t)) {
    case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT24: case OP_ZEXT18: case OP_ZEXT28: case OP_ZEXT48:
    case OP_LOADUBYTE: case OP_LOADUHALF: case OP_LOADHI: case OP_COPY4Z:
      return true;
    case OP_LOAD:
      return Targ_Copy4S || !Is_Signed_Int_TY(ty);
    case OP_LSHR: case OP_EXTU:
      return t->size == 4;
    case OP_ILDLIT: {
      const TN *lit = t->definer->count ? t->definer->ops[0] : nullptr;
      // A literal of zero or more has clear upper bits under either extension; a negative or
      // valueless one falls through to the tests below.
      if (lit && (lit->flags & TN_HAS_VALUE) && lit->value >= 0) return true;
      break;
    }
    default:
      break;
  }
  if (!debug149() && (t->flags & TN_RADICAL)) {
    if (ty->kind == KIND_POINTER) return true;
    if (t->size == 4 && !(t->flags & TN_FLOAT) && !Is_Signed_Int_TY(ty)) return true;
  }
  return tn_is_full_width(t);
}

// Returns t itself when it needs no widening or has no source tree to judge by; otherwise appends
// an extending copy at the current place and returns its result.
TN *Targ_Widen_Index(TN *t, bool zero_extend) {
  if (!t->definer || !t->definer->source || (t->flags & TN_LIT)) return t;
  const Irb_PU_TNs &s = Irb_TNs();
  if (t == s.stack || t == s.frame) return t;
  TY *ty = Tree_TY(t->definer->source);
  if (!ty || (ty->kind != KIND_SCALAR && ty->kind != KIND_POINTER) || t->size > 4 || tn_is_full_width(t)) return t;
  // A signed radical TN that must be zero-extended is the one radical case that goes on, since it
  // may hold a negative value.
  if (!debug149() && (t->flags & TN_RADICAL) && (!Is_Signed_Int_TY(ty) || !zero_extend)) return t;
  int op;
  if (!zero_extend && Is_Signed_Int_TY(ty)) {
    if (Targ_Is_Sign_Extended(t, ty)) return t;
    op = OP_COPY4S;
  } else {
    if (Targ_Is_Zero_Extended(t, ty)) return t;
    op = OP_COPY4Z;
  }
  ND *n = Make_Node_1(op, t->definer->source, 0);
  // The result is still marked 4 bytes; the extension tests recognise it by its opcode.
  INS *ins = Gen_Op_INS(n, op, nullptr, 4, false, false, 1, t);
  Append_INS(ins);
  return ins->result;
}

// Null means that the node got no special treatment here and nothing was emitted.
TN *Targ_Irb_Expr_Hook(ND *node, int op) {
  if (op == OP_ISUB && node->nkids == 2) {
    TCON c;
    int b = Is_Const_Node(Kid(node, 0), &c);
    // Turns constant minus x, such as 10 - x, into OP_REVISUB with operands x and 10. The fit is
    // checked before Irb_Expr runs, so a refusal leaves no instructions behind.
    if (b && b != BETYPE_I8 && b != BETYPE_U8 && b != BETYPE_V16 && !BETYPE_Is_Float(b) &&
        Targ_Imm_Fits_Op(OP_REVISUB, Targ_To_Host(c))) {
      TN *x = Irb_Expr(Kid(node, 1));
      TN *lit = Gen_Lit_TN(Targ_To_Host(c), 4);
      INS *ins = Gen_Op_INS(node, OP_REVISUB, nullptr, TY_Reg_Size(Tree_TY(node)), false, true, 2, x, lit);
      Append_INS(ins);
      return ins->result;
    }
  }
  if (op == OP_ABSTRACT_USE && node->nkids >= 2) {
    TN *v = Irb_Expr(Kid(node, 0));
    TCON c;
    int32_t k = Is_Const_Node(Kid(node, 1), &c) ? Targ_To_Host(c) : 0;
    TY *ty = Tree_TY(node);
    INS *ins = Gen_Op_INS(node, OP_ABSTRACT_USE, nullptr, ty ? ty->size : 4, false, true, 2, v, Gen_Lit_TN(k, 4));
    Append_INS(ins);
    if (ty && Is_Float_TY(ty)) ins->result->flags |= TN_FLOAT;
    return ins->result;
  }
  return nullptr;
}

bool Targ_Is_Vector_Predicate(const ND *n) {
  if (n->opcode != OP_MACHINE || n->nkids < 1) return false;
  TCON c;
  if (!Is_Const_Node(Kid(n, 0), &c)) return false;
  int32_t v = Targ_To_Host(c);
  return v >= 1295 && v <= 1376;
}

// ---------------------------------------------------------------------------
// Element-wise vector operations (multiplies, divides and remainders the
// vector unit lacks).

namespace {

// One V16 variable per vector operand, shared by the expansions of a routine. They are forgotten
// at the target reset so that a later routine does not pick up symbols of an earlier one.
ST *btree_temps[2];

void forget_btree_temps() { btree_temps[0] = btree_temps[1] = nullptr; }

bool tree_is_vector(const ND *n) {
  const TY *t = Tree_TY(n);
  return t && FETYPE_Is_Vector(TY_FETYPE(t));
}

ST *btree_temp(int i) {
  static bool hooked;
  // The hook is added on first use only; without the flag each call would add it again.
  if (!hooked) {
    hooked = true;
    Add_Target_Config_Reset(forget_btree_temps);
  }
  if (!btree_temps[i]) {
    TY *v16 = BETYPE_TY(BETYPE_V16);
    btree_temps[i] = Gen_Temp_Var(v16, v16)->st;
  }
  return btree_temps[i];
}

}  // namespace

// Expands the operation into a comma list: store the vector operands into temporaries, compute
// each element, then yield the first temporary. Elements are overwritten in place, which works
// because element i is read only by step i, before it is written.
ND *Targ_Specific_Make_Btree_Line(TY *vty, int op, ND *a, ND *b) {
  TY *e = Get_Vector_Elem_Type(vty);
  const int32_t s = e && e->size > 0 ? e->size : 4;
  const int32_t n = 16 / s;
  const bool av = tree_is_vector(a), bv = tree_is_vector(b);
  if (!av && !bv)
    return Fold_Node_2(OP_SCALARTOVECTOR, Promote_Type(Fold_Node_2(op, a, b, 0), e), Make_Int_Const_Node(s, BETYPE_I4), 0);
  ND *x[2] = {a, b};
  ND *base[2] = {nullptr, nullptr};
  ND *first_leaf = nullptr;
  // The largest case is byte elements with two vector operands: 2 stores, 16 element steps and the
  // result make 19.
  ND *list[19];
  uint32_t count = 0;
  int temp = 0;
  TY *v16 = BETYPE_TY(BETYPE_V16);
  for (int k = 0; k < 2; ++k) {
    // A scalar operand gets no temporary; its base stays null and element() copies its tree into
    // each element step.
    if (!(k == 0 ? av : bv)) continue;
    ST *t = btree_temp(temp++);
    ND *leaf = Make_ID_Node(t);
    if (!first_leaf) first_leaf = leaf;
    ND *p = Make_Node_1(TO_ADDR, leaf, 0);
    TY *xty = Tree_TY(x[k]);
    if (xty != v16) p = Make_Convert_Node(Make_Ptr_TY(xty), p);
    list[count++] = Make_Node_2(TO_LET, Make_Node_1(TO_DEREF, p, 0), x[k], 0);
    base[k] = Make_Convert_Node(Make_Ptr_TY(e), Copy_Tree(p));
  }
  auto element = [&](int k, int32_t i) -> ND * {
    if (!base[k]) return Copy_Tree(x[k]);
    // The sum keeps the element pointer's type, so the dereference reads e.
    ND *addr = i == 0 ? Copy_Tree(base[k])
                      : Make_Convert_Node(Make_Ptr_TY(e), Make_Node_2(OP_IADD, Copy_Tree(base[k]),
                                                                      Make_Int_Const_Node(i * s, BETYPE_I4), 0));
    return Make_Node_1(TO_DEREF, addr, 0);
  };
  for (int32_t i = 0; i < n; ++i) {
    ND *ea = element(0, i), *eb = element(1, i);
    if (!ea || !eb) {
      SET_ERROR_SITE("targ_hooks", 1);
      Internal_Error("NULL tmp_nd in Targ_Specific_Make_Btree_Line");
    }
    ND *value = Promote_Type(Fold_Node_2(op, ea, eb, 0), e);
    // The target must be the temporary that first_leaf names: operand 0 if it is a vector, else
    // operand 1, which then holds the first temporary.
    list[count++] = Make_Node_2(TO_LET, element(av ? 0 : 1, i), value, 0);
  }
  list[count++] = Copy_Node(first_leaf);
  return Make_Node_N(TO_COMMA, count, list, 0);
}
