// Expression building: operators on the TNs of their kids, immediates,
// evaluation order, comparisons as values, selects, reinterpretations and
// extensions.
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/com/configur.h"
#include "pwr/com/irb/targ_hooks.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/intrinsic.h"

namespace {

bool is_int_compare(int op) { return op >= OP_ILT && op <= OP_UGE; }
bool is_float_compare(int op) { return (op >= OP_FLTSS && op <= OP_FNEDD); }

TN *one_op(ND *node, int op, int size, int count, TN *a, TN *b = nullptr, TN *c = nullptr, TN *d = nullptr) {
  INS *ins = Gen_Op_INS(node, op, nullptr, size, false, true, count, a, b, c, d);
  Append_INS(ins);
  return ins->result;
}

TN *lit_or_expr(ND *k) {
  TCON c;
  int b = Is_Const_Node(k, &c);
  if (b && !BETYPE_Is_Float(b)) return Gen_Lit_TN(Targ_To_Host(c), 4);
  return Irb_Expr(k);
}

// A vector of its elements (constants as literals) and their size: one
// instruction, which the code generator expands.
TN *scalar_to_vector(ND *node, TN *target) {
  if (node->nkids < 2 || node->nkids > 5) {
    SET_ERROR_SITE("irb_expr", 4);
    Internal_Error("%s with %d operands", Op_Name(node->opcode), (int)node->nkids);
  }
  TN *ops[5] = {};
  bool constant = true;
  for (uint32_t i = 0; i < node->nkids; ++i) {
    if (!Is_Const_Node(Kid(node, i))) constant = false;
    ops[i] = lit_or_expr(Kid(node, i));
  }
  INS *ins = Gen_Op_INS(node, node->opcode, target, node->opcode == OP_SCALARTOVECTOR8 ? 8 : 16, target != nullptr,
                        true, (int)node->nkids, ops[0], ops[1], ops[2], ops[3], ops[4]);
  Append_INS(ins);
  ins->result->flags |= TN_VECTOR;
  if (constant) ins->result->flags |= TN_INVARIANT;
  return ins->result;
}

// One element of a vector: the vector, the element size and the index.
TN *vector_to_scalar(ND *node, TN *target) {
  TCON size, index;
  if (node->nkids != 3 || !Is_Const_Node(Kid(node, 1), &size) || !Is_Const_Node(Kid(node, 2), &index)) {
    SET_ERROR_SITE("irb_expr", 5);
    Internal_Error("OP_VECTORTOSCALAR needs a constant element size and index");
  }
  TN *v = Irb_Expr(Kid(node, 0));
  const int32_t k = Targ_To_Host(size);
  INS *ins = Gen_Op_INS(node, OP_VECTORTOSCALAR, target, k == 8 ? 8 : 4, true, false, 3, v, Gen_Lit_TN(k, 4),
                        Gen_Lit_TN(Targ_To_Host(index), 4));
  Append_INS(ins);
  if (Is_Float_TY(Tree_TY(node))) ins->result->flags |= TN_FLOAT;
  return ins->result;
}

// The TYs generic() knows without a walk. A long left-leaning chain of
// operations (x*0 + x*1 + ... of thousands of terms) asks Tree_TY of every
// level, each walk going down the whole chain: generic() hands the TY of
// its node down to its first kid when the two are the same (the kid then
// asks no walk for its size), and up from the first kid once that kid's
// code is built (a hint while the node's own code is made; see
// Tree_TY_Hint). Each is taken only by the node it names, unchanged.
struct Known_TY {
  const ND *node;
  int32_t opcode;
  uint32_t nkids;
  const void *payload;
  TY *ty;
};
Known_TY handed_down;  // the TY of the first kid generic() is about to build
Known_TY built;        // the TY of the node generic() has just built

Known_TY known(const ND *node, TY *ty) { return Known_TY{node, node->opcode, node->nkids, node->payload, ty}; }

bool take(Known_TY &k, const ND *node, TY **ty) {
  const bool same = k.node == node && k.opcode == node->opcode && k.nkids == node->nkids && k.payload == node->payload;
  if (same) *ty = k.ty;
  k = Known_TY{};
  return same;
}

// The first kid of a node whose TY it shares; Prefer_Short_Circuit may
// rework a BAND or BOR kid before its code is built.
void hand_down(const ND *node, bool stable, TY *ty) {
  const ND *k0 = node->nkids ? Kid(node, 0) : nullptr;
  if (stable && k0 && Tree_TY_Is_Kid1_TY(node->opcode) && k0->opcode != OP_BAND && k0->opcode != OP_BOR)
    handed_down = known(k0, ty);
  else
    handed_down = Known_TY{};
}

// Irb_Expr of a first kid, and its TY when the kid's own generic() built it.
TN *first_operand(ND *k0, TY **ty, bool *known_ty) {
  TN *t = Irb_Expr(k0);
  *known_ty = take(built, k0, ty);
  return t;
}

TN *two_operands(ND *node, int op, ND *k0, ND *k1, TN **second, TY **k0_ty, bool *k0_known) {
  TN *lit = Imm_Literal(k1, op);
  TN *a, *b;
  *k0_known = false;
  if (lit) {
    a = first_operand(k0, k0_ty, k0_known);
    b = lit;
  } else if (Eval_Second_First(k0, k1)) {
    handed_down = Known_TY{};  // for k0, not for what k1 holds
    b = Irb_Expr(k1);
    bool was = b->flags & TN_LIVE;
    b->flags |= TN_LIVE;
    a = Irb_Expr(k0);
    if (!was) b->flags &= ~TN_LIVE;
  } else {
    a = first_operand(k0, k0_ty, k0_known);
    bool was = a->flags & TN_LIVE;
    a->flags |= TN_LIVE;
    b = Irb_Expr(k1);
    if (!was) a->flags &= ~TN_LIVE;
  }
  (void)node;
  *second = b;
  return a;
}

// The node's TY once its code is built, for the node above it.
void note_built(const ND *node) {
  TY *ty;
  built = Tree_TY_Cheap(node, &ty) ? known(node, ty) : Known_TY{};
}

TN *generic(ND *node, TN *target) {
  const int op = node->opcode;
  bool kid0_call = false;
  for (uint32_t i = 0; i < node->nkids; ++i)
    if (Irb_Find_Call(Kid(node, i)) && i == 0) kid0_call = true;
  // The TY handed down holds unless a call in the first kid became a TN.
  TY *ty;
  bool stable = take(handed_down, node, &ty) && !kid0_call;
  if (!stable) stable = Tree_TY_Stable(node, &ty);
  const int size = ty ? TY_Reg_Size(ty) : 4;
  if (node->nkids == 1) {
    TN *a = Imm_Literal(Kid(node, 0), op);
    TY *k0_ty = nullptr;
    bool k0_known = false;
    if (!a) {
      hand_down(node, stable, ty);
      a = first_operand(Kid(node, 0), &k0_ty, &k0_known);
    }
    Tree_TY_Hint hint(k0_known ? Kid(node, 0) : nullptr, k0_ty);
    INS *ins = Gen_Op_INS(node, op, target, size, target != nullptr, true, 1, a);
    Append_INS(ins);
    note_built(node);
    return ins->result;
  }
  if (node->nkids == 2) {
    TN *b;
    TY *k0_ty = nullptr;
    bool k0_known = false;
    hand_down(node, stable, ty);
    TN *a = two_operands(node, op, Kid(node, 0), Kid(node, 1), &b, &k0_ty, &k0_known);
    Tree_TY_Hint hint(k0_known ? Kid(node, 0) : nullptr, k0_ty);
    INS *ins = Gen_Op_INS(node, op, target, size, target != nullptr, true, 2, a, b);
    Append_INS(ins);
    note_built(node);
    return ins->result;
  }
  if (node->nkids == 3) {
    // Three operands (vector multiply-sums, fused forms): each stays live
    // while the later ones are computed.
    TN *t[3];
    bool was[3];
    for (int i = 0; i < 3; ++i) {
      t[i] = Irb_Expr(Kid(node, i));
      was[i] = t[i]->flags & TN_LIVE;
      t[i]->flags |= TN_LIVE;
    }
    for (int i = 0; i < 3; ++i)
      if (!was[i]) t[i]->flags &= ~TN_LIVE;
    INS *ins = Gen_Op_INS(node, op, target, size, target != nullptr, true, 3, t[0], t[1], t[2]);
    Append_INS(ins);
    return ins->result;
  }
  SET_ERROR_SITE("irb_expr", 1);
  Internal_Error("Unexpected op %s", Op_Name(op));
}

// Integer comparisons against 0 and equality without a branch.
ND *compare_value_tree(ND *node) {
  const int op = node->opcode;
  ND *x = Kid(node, 0), *y = Kid(node, 1);
  TY *ty = Tree_TY(y);
  if (!ty || ty->size > 4 || Tree_Has_Label(node)) return nullptr;
  // Evaluated once, in place: when no tree comes of it below, the branch
  // form reads the same value.
  if (!Safe_To_Reevaluate(x)) *x = *Make_TN_Node(Irb_Expr(x));
  TCON c;
  bool y0 = Is_Const_Node(y, &c) && !BETYPE_Is_Float(Is_Const_Node(y)) && Targ_To_Host(c) == 0;
  auto k = [](int v) { return Make_Int_Const_Node(v, BETYPE_I4); };
  auto n2 = [&](int o, ND *a, ND *b) { return Make_Node_2(o, a, b, node->line); };
  auto lead0 = [&](ND *a) { return Make_Node_1(OP_LEAD0, a, node->line); };
  const bool has_lead0 = Op_Desc_Valid(OP_LEAD0);
  if (y0) {
    switch (op) {
      case OP_ILT: return n2(OP_LSHR, x, k(31));
      case OP_IGE: return n2(OP_BXOR, n2(OP_LSHR, x, k(31)), k(1));
      case OP_IGT: return n2(OP_LSHR, n2(OP_ISUB, n2(OP_ASHR, x, k(31)), Copy_Tree(x)), k(31));
      case OP_ILE: return n2(OP_LSHR, n2(OP_BOR, x, n2(OP_ISUB, Copy_Tree(x), k(1))), k(31));
      case OP_IEQ: case OP_ULE: return has_lead0 ? n2(OP_LSHR, lead0(x), k(5)) : nullptr;
      case OP_INE: case OP_UGT:
        return has_lead0 ? n2(OP_BXOR, n2(OP_LSHR, lead0(x), k(5)), k(1)) : nullptr;
      case OP_ULT:
        if (Has_Side_Effects(x)) Irb_Expr(x);
        return k(0);
      case OP_UGE:
        if (Has_Side_Effects(x)) Irb_Expr(x);
        return k(1);
      default: return nullptr;
    }
  }
  if (!has_lead0) return nullptr;
  if (op == OP_IEQ) return n2(OP_LSHR, lead0(n2(OP_ISUB, x, y)), k(5));
  if (op == OP_INE) return n2(OP_BXOR, n2(OP_LSHR, lead0(n2(OP_ISUB, x, y)), k(5)), k(1));
  return nullptr;
}

TN *compare_value(ND *node, TN *target) {
  const int op = node->opcode;
  const bool prefers_branches = !Query_Trace_Flag(TRACE_DEBUG, 50);
  if (prefers_branches && is_int_compare(op)) {
    if (ND *v = compare_value_tree(node)) {
      *node = *v;
      return Irb_Expr_To(node, target);
    }
  }
  ND *one = Make_Int_Const_Node(1, BETYPE_I4), *zero = Make_Int_Const_Node(0, BETYPE_I4);
  ND *cond = Copy_Node(node);
  *node = *Make_Node_3(TO_SELECT, cond, one, zero, node->line);
  return Irb_Select(node, target);
}

TN *extension(ND *node, TN *target) {
  const int op = node->opcode;
  Irb_Find_Call(Kid(node, 0));
  TN *v = Irb_Expr(Kid(node, 0));
  const int def = v->definer ? v->definer->opcode : 0;
  if (def == op) return v;
  // An extension to eight bytes gives a doubleword whatever its operand's
  // width: compares, spills and copies of the value must see all 64 bits,
  // so a narrower load that already extended still gets its doubleword.
  const bool wide = op == OP_SEXT18 || op == OP_SEXT28 || op == OP_SEXT48 || op == OP_ZEXT18 || op == OP_ZEXT28 ||
                    op == OP_ZEXT48;
  if ((!wide || v->size == 8) &&
      (((op == OP_SEXT14 || op == OP_SEXT18) && def == OP_LOADBYTE) ||
       ((op == OP_ZEXT14 || op == OP_ZEXT18) && def == OP_LOADUBYTE) ||
       ((op == OP_SEXT24 || op == OP_SEXT28) && def == OP_LOADHALF) ||
       ((op == OP_ZEXT24 || op == OP_ZEXT28) && def == OP_LOADUHALF)))
    return v;
  // A word load leaves the high word clear (lwz): the sign extension to a
  // doubleword stays.
  INS *ins = Gen_Op_INS(node, op, target, wide ? 8 : 4, target != nullptr, true, 1, v);
  Append_INS(ins);
  return ins->result;
}

// The bits of a value read as another type (a floating view of integer
// bits or the reverse): a memory operand is read again through a pointer
// to the new type; any other value goes through a stack temporary as wide
// as the larger of the two types.
TN *reinterpret_bits(ND *operand, TY *to, TN *target) {
  const int32_t line = operand->line;
  TY *from = Tree_TY(operand);
  ND *place;
  bool in_memory = false;
  switch (operand->opcode) {
    case TK_ID: in_memory = Is_Memory_Ref(operand) && !ID_Can_Be_Radical(operand); break;
    case TO_DEREF: case TO_MOS: case TO_ARRAYELT: case TO_BYTE4: case TO_BYTE4F: case TO_BYTE8: case TO_BYTE8F:
    case TO_BYTE16:
      in_memory = true;
      break;
    default: break;
  }
  const int bt = TY_BETYPE(to);
  const int bytes = bt == BETYPE_R4 ? TO_BYTE4F : bt == BETYPE_R8 ? TO_BYTE8F : bt == BETYPE_V16 ? TO_BYTE16 : 0;
  if (in_memory && bytes)  // a floating or vector access of the same place
    return Irb_Expr_To(Make_Node_2(bytes, operand, Make_Int_Const_Node(0, BETYPE_I4), line), target);
  if (in_memory) {
    place = Make_Node_1(TO_ADDR, operand, line);
  } else {
    ND *tmp = Gen_Stack_Temp(from && from->size > to->size ? from : to, true);
    place = Make_Node_1(TO_ADDR, tmp, line);
    ND *own = Make_Node_1(TO_DEREF, Make_Convert_Node(Make_Ptr_TY(from ? from : to), Copy_Tree(place)), line);
    Irb_Stmt(Make_Node_2(TO_LET, own, operand, line));
  }
  return Irb_Expr_To(Make_Node_1(TO_DEREF, Make_Convert_Node(Make_Ptr_TY(to), place), line), target);
}

bool float_ty(const TY *t) { return t && Is_Float_TY(t); }

TN *float_reinterpret(ND *node, TN *target) {
  ND *operand = Kid(node, 0);
  TY *to = BETYPE_TY(node->opcode == TO_TAS_REAL ? BETYPE_R4 : node->opcode == TO_TAS_R8 ? BETYPE_R8 : BETYPE_V16);
  TY *from = Tree_TY(operand);
  const bool same = from && from->size == to->size &&
                    (node->opcode == TO_TAS_V16 ? from->size == 16 && TY_BETYPE(from) != BETYPE_R16 : float_ty(from));
  if (!same) return reinterpret_bits(operand, to, target);
  TN *v = Irb_Expr_To(operand, target);
  if (node->opcode == TO_TAS_V16) v->flags |= TN_VECTOR;
  return v;
}

TN *int_reinterpret(ND *node, TN *target) {
  ND *operand = node->opcode == TO_TAS && node->nkids > 1 ? Kid(node, 1) : Kid(node, 0);
  TY *to = Tree_TY(node), *from = Tree_TY(operand);
  if (to && from && to->size < from->size && from->size == 8 && Targ_GPR64) {
    bool sgn = Is_Signed_Int_TY(to);
    int op = to->size == 1 ? (sgn ? OP_SEXT14 : OP_ZEXT14)
             : to->size == 2 ? (sgn ? OP_SEXT24 : OP_ZEXT24)
             : to->size == 4 ? (sgn ? OP_COPY4S : OP_COPY4Z)
                             : 0;
    if (!op) {
      SET_ERROR_SITE("irb_expr", 2);
      Internal_Error("unexpected result type size (%d bytes)", to->size);
    }
    TN *v = Irb_Expr(operand);
    INS *ins = Gen_Op_INS(node, op, target, 4, target != nullptr, true, 1, v);
    Append_INS(ins);
    return ins->result;
  }
  // Integer bits of a floating value (or floating bits seen as integer).
  if (to && from && float_ty(to) != float_ty(from) && (to->kind == KIND_SCALAR || to->kind == KIND_POINTER) &&
      (from->kind == KIND_SCALAR || from->kind == KIND_POINTER))
    return reinterpret_bits(operand, to, target);
  return Irb_Expr_To(operand, target);
}

// The statements before a comma's value.  The comma is a sequence point:
// values read before it are not reused after it (a store in the prefix may
// have changed them).
void comma_prefix(ND *comma) {
  for (uint32_t i = 0; i + 1 < comma->nkids; ++i) Irb_Stmt(Kid(comma, i));
  Irb_Advance_Epoch();
}

TN *memory_ref(ND *node, TN *target) {
  ND *base = Kid(node, 0);
  while (base->opcode == TO_PAREN) base = Kid(base, 0);
  if (base->opcode == TO_COMMA) {
    comma_prefix(base);
    *base = *Kid(base, base->nkids - 1);
  }
  return Irb_Store(node, target, true);
}

TN *address_of(ND *node, TN *target) {
  ND *k = Kid(node, 0);
  if (k->opcode == TO_COMMA) {
    comma_prefix(k);
    *k = *Kid(k, k->nkids - 1);
  }
  if (k->opcode == TK_ID && k->st) k->st->flags_c |= C_ADDR_TAKEN;
  if (node->opcode == TO_REF) {
    ND *addr = Make_Node_1(TO_ADDR, k, node->line);
    return Irb_Store(addr, target, true);
  }
  return Irb_Store(node, target, true);
}

}  // namespace

TN *Imm_Literal(const ND *node, int opcode) {
  TCON c;
  int b = Is_Const_Node(node, &c);
  if (!b || BETYPE_Is_Float(b) || b == BETYPE_V16 || b == BETYPE_R16) return nullptr;
  int64_t v = Targ_To_Host_64(c);
  if (v != (int64_t)(int32_t)v) return nullptr;
  if (!Targ_Imm_Fits_Op(opcode, (int32_t)v)) return nullptr;
  return Gen_Lit_TN((int32_t)v, b == BETYPE_I8 || b == BETYPE_U8 ? 8 : 4);
}

bool Eval_Second_First(const ND *first, const ND *second) {
  if (Is_Leaf(second)) return false;
  if (Is_Leaf(first)) return true;
  auto special = [](int op) {
    return op == TO_LET || op == TO_COMMA || op == TO_INLINE_CALL || op == TO_CALL || op == TO_PAREN;
  };
  if (special(first->opcode)) return false;
  return special(second->opcode);
}

bool Tree_Refers_To_ST(const ND *t, const ST *st) {
  if (t->opcode == TO_LET && t->nkids && Kid(t, 0)->opcode == TK_ID && Kid(t, 0)->st == st) return true;
  if ((t->opcode == TO_CALL || t->opcode == TO_VIRTCALL))
    for (uint32_t i = 1; i < t->nkids; ++i) {
      const ND *a = Kid(t, i);
      if (a->opcode == TO_REF && a->nkids && Kid(a, 0)->opcode == TK_ID && Kid(a, 0)->st == st) return true;
    }
  for (uint32_t i = 0; i < t->nkids; ++i)
    if (Tree_Refers_To_ST(Kid(t, i), st)) return true;
  return false;
}

TN *Irb_Expr(ND *node) { return Irb_Expr_To(node, nullptr); }

TN *Irb_Expr_Or_Add_Imm(ND *node) {
  if (TN *lit = Imm_Literal(node, OP_IADD)) return lit->size == 4 ? lit : Irb_Expr(node);
  return Irb_Expr(node);
}

void Make_Base_Addressable(ND *node) {
  ND *b = node;
  while ((b->opcode == TO_ARRAYELT || b->opcode == TO_MOS || b->opcode == TO_SUBSTR) && b->nkids) b = Kid(b, 0);
  if (b->opcode == TO_CALL) {
    TN *v = Irb_Call(b, true, nullptr);
    TY *ty = Tree_TY(b);
    ND *tmp = Gen_Stack_Temp(ty ? ty : BETYPE_TY(BETYPE_I4), false);
    Irb_Assign(nullptr, tmp, v);
    *b = *tmp;
  }
}

TN *Irb_Select(ND *node, TN *target) {
  ND *cond = Kid(node, 0), *a = Kid(node, 1), *b = Kid(node, 2);
  TCON c;
  if (Is_Const_Node(cond, &c)) return Irb_Expr_To(Targ_To_Host(c) ? a : b, target);
  Irb.cur_bb->flags |= 0x10000;
  TY *ty = Tree_TY(a);
  if (!ty) ty = BETYPE_TY(BETYPE_I4);
  ND *tmp = Gen_Radical_Var(ty);
  auto cheap = [&](ND *arm) {
    TCON k;
    int bt = Is_Const_Node(arm, &k);
    if (bt && !BETYPE_Is_Float(bt) && BETYPE_Bytes(bt) <= 4) return true;
    return arm->opcode == TK_ID && ID_Can_Be_Radical(arm) && !Tree_Refers_To_ST(cond, arm->st);
  };
  const bool early = cheap(b);
  Push_Then(Alloc_BB());
  Push_Else(Alloc_BB());
  Push_Join(Alloc_BB());
  if (early) Irb_Let(Make_Node_2(TO_LET, Copy_Node(tmp), b, node->line), nullptr);
  Irb_Branch(cond);
  Make_Current(Pop_Then());
  Irb_Let(Make_Node_2(TO_LET, Copy_Node(tmp), a, node->line), nullptr);
  BB *join = Pop_Join();
  Set_BB_Goto(join);
  Make_Current(Pop_Else());
  if (!early) Irb_Let(Make_Node_2(TO_LET, Copy_Node(tmp), b, node->line), nullptr);
  Set_BB_Goto(join);
  Make_Current(join);
  return Irb_Expr_To(tmp, target);
}

TN *Irb_Expr_To(ND *node, TN *target) {
  built = Known_TY{};
  int op = node->opcode;
  if (op == TO_MOS || op == TO_ARRAYELT || op == TO_SUBSTR) {
    Irb_Find_Call(node);
    Make_Base_Addressable(node);
  }
  if (op == TO_TN) return node->tn;
  if (node->nkids == 0) return Irb_Store(node, target, true);
  if (op == OP_BAND || op == OP_BOR) {
    Prefer_Short_Circuit(node, 1);
    op = node->opcode;
  }
  if (TN *t = Targ_Irb_Expr_Hook(node, op)) return t;
  switch (op) {
    case TO_VAL: case TO_PAREN: case TO_TEMP_DECL: case OP_SCOPE: case TO_TAS_I8: case TO_TAS_L8: case TO_TAS_L16:
    case TO_TAS_I16:
      return Irb_Expr_To(Kid(node, 0), target);
    case TO_LET: {
      // The assignment's value is the value stored: a word pointer worked
      // out in signed word arithmetic (++p, p += n) is zero-extended, as
      // its stored copy is, before it addresses memory.
      TN *v = Irb_Let(node, target);
      TY *dty = Tree_TY(Kid(node, 0));
      if (v == (TN *)IRB_NO_VALUE || !Targ_GPR64 || !dty || dty->kind != KIND_POINTER || dty->size != 4 ||
          v->size >= 8 || (v->flags & TN_LIT))
        return v;
      const int ext = Ext_Opcode_If_Needed(dty, v);
      if (!ext) return v;
      INS *e = Gen_Op_INS(node, ext, target, 4, target != nullptr, true, 1, v);
      Append_INS(e);
      return e->result;
    }
    case TO_TAS_INT: case TO_TAS_I2: case TO_TAS_LOG: case TO_TAS_L1: case TO_TAS_L2: case TO_TAS_CHAR1:
    case TO_TAS_I1: case TO_TAS:
      return int_reinterpret(node, target);
    case TO_TAS_REAL: case TO_TAS_R8: case TO_TAS_V16: return float_reinterpret(node, target);
    case TO_MOS: case TO_ARRAYELT: case TO_SUBSTR: case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F:
    case TO_BYTE8: case TO_BYTE8F: case TO_BYTE16:
      return memory_ref(node, target);
    case TO_REF: case TO_ADDR: return address_of(node, target);
    case TO_DEREF: return Irb_Store(node, target, true);
    case TO_SELECT: return Irb_Select(node, target);
    case TO_CFAND: case TO_CFOR: case TO_CFNOT: return compare_value(node, target);
    case TO_CALL: return Irb_Call(node, true, target);
    case TO_COMMA:
      comma_prefix(node);
      return Irb_Expr_To(Kid(node, node->nkids - 1), target);
    case OP_LXOR: node->opcode = OP_BXOR; return generic(node, target);
    case OP_LXORN: node->opcode = OP_BXORN; return generic(node, target);
    case OP_NOT: node->opcode = OP_BNOT; return generic(node, target);
    case OP_SEXT14: case OP_SEXT24: case OP_ZEXT14: case OP_ZEXT24: return extension(node, target);
    case OP_SEXT18: case OP_SEXT28: case OP_SEXT48: case OP_ZEXT18: case OP_ZEXT28: case OP_ZEXT48:
      return Targ_GPR64 ? extension(node, target) : generic(node, target);
    case OP_SCALARTOVECTOR: case OP_SCALARTOVECTOR8: return scalar_to_vector(node, target);
    case OP_VECTORTOSCALAR: return vector_to_scalar(node, target);
    case OP_MACHINE: case OP_VMACHINE: return Irb_Intrinsic(node, true);
    case OP_SPLIT: case OP_CLR: case OP_EXTS: case OP_EXTU: case OP_SET: case OP_MAK: case OP_RLINM: {
      TN *ops[4] = {Irb_Expr(Kid(node, 0)), nullptr, nullptr, nullptr};
      for (uint32_t i = 1; i < node->nkids && i < 4; ++i) ops[i] = lit_or_expr(Kid(node, i));
      return one_op(node, op, 4, (int)(node->nkids < 4 ? node->nkids : 4), ops[0], ops[1], ops[2], ops[3]);
    }
    case OP_FMPY_ADDDDD: case OP_FMPY_SUBDDD: case OP_FNEGMPY_ADDDDD: case OP_FNEGMPY_SUBDDD: case OP_FMPY_ADDSSS:
    case OP_FMPY_SUBSSS: case OP_FNEGMPY_ADDSSS: case OP_FNEGMPY_SUBSSS: {
      TN *a = Irb_Expr(Kid(node, 0)), *b = Irb_Expr(Kid(node, 1)), *c = Irb_Expr(Kid(node, 2));
      bool single = op == OP_FMPY_ADDSSS || op == OP_FMPY_SUBSSS || op == OP_FNEGMPY_ADDSSS || op == OP_FNEGMPY_SUBSSS;
      return one_op(node, op, single && Op_Desc_Valid(OP_FMPY_ADDSSS) ? 4 : 8, 3, a, b, c);
    }
    default:
      break;
  }
  if (is_int_compare(op)) return compare_value(node, target);
  if (is_float_compare(op) && !Query_Trace_Flag(TRACE_DEBUG, 50)) return compare_value(node, target);
  if (op == TO_STRUCT || op == TO_INLINE_CALL) {
    SET_ERROR_SITE("irb_expr", 3);
    Internal_Error("TO_INLINE_CALL should had been converted to TO_CALL");
  }
  return generic(node, target);
}
