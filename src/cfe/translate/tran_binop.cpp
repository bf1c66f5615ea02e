/*
 * Builds one folded back-end node from an IL operator and two operand trees. The operands' machine
 * types are reduced to a class, the class picks a column of the opcode table, and both operands
 * are promoted before folding; shifts and vectors take paths of their own. Negation inverts a
 * comparison where it can and otherwise compares with zero through the same builder. The last
 * result and its TY are kept in file-level state, cleared whenever another build starts.
 */
#include "cfe/translate/tran_binop.h"

#include <cstring>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/vector_ops.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

// The element class of an operation: 0 I4, 1 U4, 2 I8, 3 U8, 4 R4, 5 R8,
// 6 R16, 9 V16.
int operand_class(int a, int b, bool* is_unsigned, bool* narrow) {
  *narrow = false;
  // One operand is enough to decide, so the order of the tests is the ranking: I4 with U8 gives
  // class 3, and R4 with I8 gives class 4.
  auto either = [&](int x) { return a == x || b == x; };
  if (either(BETYPE_R16)) return 6;
  if (either(BETYPE_V16)) return 9;
  if (either(BETYPE_R8)) return 5;
  if (either(BETYPE_R4)) return 4;
  if (either(BETYPE_U8)) return *is_unsigned = true, 3;
  if (either(BETYPE_I8)) return 2;
  if (either(BETYPE_U4)) return *is_unsigned = true, 1;
  if (either(BETYPE_I4)) return 0;
  if (TARG_SIZEOF_INT != 4) {
    *narrow = true;
    if (either(BETYPE_U2)) return *is_unsigned = true, 1;
  }
  return 0;
}

// A zero entry means the operator has no form for that column, and the builder then returns a null
// tree.
struct opcode_row {
  int code;
  int by_class[5];  // classes 0/2, 1/3, 4, 5, 6
};

// Equality and the bitwise operators share one opcode across both integer columns, because
// signedness does not change their outcome.
const opcode_row opcode_table[] = {
    {eok_add, {OP_IADD, OP_UADD, OP_FADDSSS, OP_FADDDDD, OP_FADDQQQ}},
    {eok_subtract, {OP_ISUB, OP_USUB, OP_FSUBSSS, OP_FSUBDDD, OP_FSUBQQQ}},
    {eok_multiply, {OP_IMPY, OP_UMPY, OP_FMPYSSS, OP_FMPYDDD, OP_FMPYQQQ}},
    {eok_divide, {OP_IDIV, OP_UDIV, OP_FDIVSSS, OP_FDIVDDD, OP_FDIVQQQ}},
    {eok_remainder, {OP_IMOD, OP_UMOD, OP_FREMSSS, OP_FREMDDD, OP_FREMQQQ}},
    {eok_and, {OP_BAND, OP_BAND, 0, 0, 0}},
    {eok_or, {OP_BOR, OP_BOR, 0, 0, 0}},
    {eok_xor, {OP_BXOR, OP_BXOR, 0, 0, 0}},
    {eok_eq, {OP_IEQ, OP_IEQ, OP_FEQSS, OP_FEQDD, OP_FEQQQ}},
    {eok_ne, {OP_INE, OP_INE, OP_FNESS, OP_FNEDD, OP_FNEQQ}},
    {eok_gt, {OP_IGT, OP_UGT, OP_FGTSS, OP_FGTDD, OP_FGTQQ}},
    {eok_lt, {OP_ILT, OP_ULT, OP_FLTSS, OP_FLTDD, OP_FLTQQ}},
    {eok_ge, {OP_IGE, OP_UGE, OP_FGESS, OP_FGEDD, OP_FGEQQ}},
    {eok_le, {OP_ILE, OP_ULE, OP_FLESS, OP_FLEDD, OP_FLEQQ}},
};

int table_opcode(int code, int cls) {
  // Classes 4 to 6 use columns 2 to 4, so R8, class 5, reads column 3. Class 9 has no column and
  // must be handled before the lookup.
  int column = cls == 0 || cls == 2 ? 0 : cls == 1 || cls == 3 ? 1 : cls - 2;
  for (const opcode_row& r : opcode_table)
    if (r.code == code) return r.by_class[column];
  return 0;
}

bool is_bitwise(int code) { return code == eok_and || code == eok_or || code == eok_xor; }
bool is_signed_int_betype(int b) { return b == BETYPE_I1 || b == BETYPE_I2 || b == BETYPE_I4 || b == BETYPE_I8; }

// An R4 zero serves R4, R8 and R16 alike, since the comparison built around it promotes both
// operands to a common type.
ND* zero_like(const ND* tree) {
  TY* t = Tree_TY(tree);
  const int b = t && t->kind == KIND_SCALAR ? TY_BETYPE(t) : 0;
  if (b == BETYPE_R4 || b == BETYPE_R8 || b == BETYPE_R16) return Make_Zero_Const_Node(BETYPE_R4);
  return Make_Int_Const_Node(0, BETYPE_I4);
}

bool is_zero_one_select(const ND* t) {
  if (t->opcode != TO_SELECT || t->nkids != 3) return false;
  TCON a{}, b{};
  if (!Is_Const_Node(Kid(t, 1), &a) || !Is_Const_Node(Kid(t, 2), &b)) return false;
  const int64_t x = Targ_To_Host_64(a), y = Targ_To_Host_64(b);
  return (x == 0 && y == 1) || (x == 1 && y == 0);
}

int swapped_integer_compare(int op) {
  switch (op) {
    case OP_ILT: return OP_IGE;
    case OP_IGE: return OP_ILT;
    case OP_IGT: return OP_ILE;
    case OP_ILE: return OP_IGT;
    case OP_IEQ: return OP_INE;
    case OP_INE: return OP_IEQ;
    case OP_ULT: return OP_UGE;
    case OP_UGE: return OP_ULT;
    case OP_UGT: return OP_ULE;
    case OP_ULE: return OP_UGT;
    case OP_BIT0: return OP_BIT1;
    case OP_BIT1: return OP_BIT0;
    default: return 0;
  }
}

// With a NaN operand both a < b and a >= b are false, so one may replace the negation of the other
// only when these controls allow it.
bool float_edges_relaxed() { return ctrl_num(CTRL_fltedge) >= 2 && ctrl_num(CTRL_fastmath) >= 1; }

// The inverse of a floating comparison of the SS, SD, DS and DD forms.
int swapped_float_compare(int op) {
  if (op < OP_FLTSS || op > OP_FNEDD) return 0;
  // Depends on the opcodes lying six to a group in the order given below. Offset 8 is index 2 of
  // the second group, LE; its inverse is index 1, GT, at offset 7.
  const int base = OP_FLTSS + (op - OP_FLTSS) / 6 * 6;
  static const int inverse[6] = {3, 2, 1, 0, 5, 4};  // LT GT LE GE EQ NE
  return base + inverse[(op - OP_FLTSS) % 6];
}

}  // namespace

namespace {

int basic_type_of(const TY* t) {
  if (!t) return BETYPE_BAD;
  if (t->kind == KIND_POINTER) return BETYPE_U4;
  return TY_BETYPE(t);
}

// cfe_basic_type's TY, and whether asking it again gives the same TY.
bool operand_ty(const ND* tree, TY** ty) {
  if (tran.trace_mask & 0x4) XPRINT(tree, "cfe_basic_type ");
  return Tree_TY_Stable(tree, ty);
}

// The tree make_binary_operation last returned, with its TY when a few
// steps find it: the operation above asks for it (see binary_result_ty).
const ND* last_result;
TY* last_result_ty;

ND* note_result(ND* n) {
  last_result = nullptr;
  if (n && Tree_TY_Cheap(n, &last_result_ty)) last_result = n;
  return n;
}

}  // namespace

int cfe_basic_type(const ND* tree) {
  TY* t;
  operand_ty(tree, &t);
  return basic_type_of(t);
}

void forget_binary_result() { last_result = nullptr; }

// The match is by node address, so the caller must ask before another operation is built.
bool binary_result_ty(const ND* tree, TY** ty) {
  if (!tree || tree != last_result) return false;
  *ty = last_result_ty;
  return true;
}

namespace {
// operand_ty, answered by a hinted TY where the caller has one: the hint
// would answer Tree_TY with it and make no TY.
bool operand_ty_hinted(const ND* tree, TY* hinted_ty, TY** ty) {
  if (!hinted_ty || (tran.trace_mask & 0x4)) return operand_ty(tree, ty);
  *ty = hinted_ty;
  return true;
}
}  // namespace

ND* make_binary_operation(int code, ND* left, ND* right) {
  return make_binary_operation_hinted(code, left, nullptr, right, nullptr);
}

ND* make_binary_operation_hinted(int code, ND* left, TY* left_ty, ND* right, TY* right_ty) {
  last_result = nullptr;
  if (!left || !right) return nullptr;
  TY *lt, *rt;
  const bool left_stable = operand_ty_hinted(left, left_ty, &lt);
  const bool right_stable = operand_ty_hinted(right, right_ty, &rt);
  const int lb = basic_type_of(lt);
  const int rb = basic_type_of(rt);
  // The operands stay as they are while they are promoted and folded.
  Tree_TY_Hint left_hint(left_stable ? left : nullptr, lt);
  // An operand whose TY is not stable gets a null hint. Both hints last until this function
  // returns, so note_result still runs with them in force.
  Tree_TY_Hint right_hint(right_stable ? right : nullptr, rt);
  bool is_unsigned = false, narrow = false;
  const int cls = operand_class(lb, rb, &is_unsigned, &narrow);
  int result = 0;
  int opcode = 0;
  int b1 = 0, b2 = 0;
  // Together the two ranges hold every operator of opcode_table, so class 9 never reads a column
  // there.
  if (cls == 9 && ((code >= eok_add && code <= eok_remainder) || (code >= eok_shift_left && code <= eok_le)))
    return vector_binary_operation(code, left, right);
  if ((code == eok_shift_left || code == eok_shift_right) && cls <= 3) {
    // The left operand alone fixes the opcode's signedness and the result type: an I2 shifted by
    // an I8 is computed in I4 and converted back to I2 at the end.
    const bool left_signed = is_signed_int_betype(lb);
    opcode = code == eok_shift_left ? (left_signed ? OP_ASHL : OP_LSHL) : (left_signed ? OP_ASHR : OP_LSHR);
    result = lb;
    if (lb == BETYPE_I1 || lb == BETYPE_I2 || lb == BETYPE_I4) {
      b1 = BETYPE_I4;
      b2 = BETYPE_U4;
    } else if (lb == BETYPE_I8 || lb == BETYPE_U8) {
      b1 = lb;
      b2 = BETYPE_U8;
    } else {
      b1 = BETYPE_U4;
      b2 = BETYPE_U4;
    }
    if (is_signed_int_betype(rb)) b2 = b2 == BETYPE_U8 ? BETYPE_I8 : BETYPE_I4;
  } else {
    opcode = table_opcode(code, cls);
    if (!opcode) return nullptr;
    int r = 0, o2 = 0, o1 = 0;
    if (Opcode_BETYPEs(opcode, &r, &o2, &o1) == 1 && o1 && o2) {
      b1 = o1;
      b2 = o2;
    } else {
      static const int by_class[] = {BETYPE_I4, BETYPE_U4, BETYPE_I8, BETYPE_U8, BETYPE_R4, BETYPE_R8, BETYPE_R16};
      b1 = b2 = cls <= 6 ? by_class[cls] : BETYPE_V16;
      // These operators ignore signedness, so U4 operands are taken as I4. A bitwise result is
      // turned back into U4 below, or a later comparison or division of it would become signed.
      if (cls == 1 && (code == eok_eq || code == eok_ne || is_bitwise(code))) b1 = b2 = BETYPE_I4;
    }
    if (is_bitwise(code) && cls == 1) result = BETYPE_U4;
    if (is_bitwise(code) && cls == 3) result = BETYPE_U8;
  }
  // Set only for classes 0 and 1; the 4-byte types picked above shrink to I2 or U2.
  if (narrow) {
    auto narrowed = [](int b) {
      if (b == BETYPE_I4) return static_cast<int>(BETYPE_I2);
      if (BETYPE_Is_Integer(b)) return static_cast<int>(BETYPE_U2);
      return b;
    };
    b1 = narrowed(b1);
    b2 = narrowed(b2);
    if (result) result = narrowed(result);
  }
  // An operand whose TY held is the operation's needs no promotion: the
  // hints above answer Promote_Type's question with that TY.
  TY* const to1 = BETYPE_TY(b1);
  TY* const to2 = BETYPE_TY(b2);
  ND* const pl = left_stable && lt == to1 ? left : Promote_Type(left, to1);
  ND* const pr = right_stable && rt == to2 ? right : Promote_Type(right, to2);
  ND* n = Fold_Node_2(opcode, pl, pr, Cur_Src_Line);
  if (result) n = Promote_Type(n, BETYPE_TY(result));
  return note_result(n);
}

// Operands keep their places. A 0/1 select swaps its arms; a short-circuit and or or becomes the
// other with both sides negated, so !(a && b) turns into !a || !b with a still evaluated first. A
// tree without a direct inverse is compared equal to zero.
ND* negate_condition(ND* tree) {
  if (is_zero_one_select(tree))
    return Fold_Node_3(TO_SELECT, Kid(tree, 0), Kid(tree, 2), Kid(tree, 1), Cur_Src_Line);
  if (tree->opcode == TO_CFAND || tree->opcode == TO_CFOR)
    return Fold_Node_2(tree->opcode == TO_CFAND ? TO_CFOR : TO_CFAND, negate_condition(Kid(tree, 0)),
                       negate_condition(Kid(tree, 1)), Cur_Src_Line);
  if (int op = swapped_integer_compare(tree->opcode)) return Fold_Node_2(op, Kid(tree, 0), Kid(tree, 1), Cur_Src_Line);
  if (float_edges_relaxed())
    if (int op = swapped_float_compare(tree->opcode)) return Fold_Node_2(op, Kid(tree, 0), Kid(tree, 1), Cur_Src_Line);
  return make_binary_operation(eok_eq, zero_like(tree), tree);
}

// The left operand's type decides, and references are refused. The copy shares its operands with
// the original node, and scratch is left untouched when the answer is false.
bool invert_relational_operator(const il_expr_node* node, il_expr_node* scratch) {
  if (node->kind != enk_operation) return false;
  const int op = node->operation.op;
  if (op < eok_eq || op > eok_le) return false;
  const il_type* t = skip_typerefs(operand_a(node)->type);
  if (!t) return false;
  const bool ok = t->kind == tk_integer || (t->kind == tk_pointer && !(t->pointer.pointer_flags & pf_reference)) ||
                  (t->kind == tk_float && float_edges_relaxed());
  if (!ok) return false;
  *scratch = *node;
  static const uint8_t inverse[] = {eok_ne, eok_eq, eok_le, eok_ge, eok_lt, eok_gt};
  // Relies on the operator codes running eq, ne, gt, lt, ge, le: eok_gt is third, and the third
  // entry is eok_le.
  scratch->operation.op = inverse[op - eok_eq];
  return true;
}

ND* tran_logical_not(il_expr_node* node) {
  il_expr_node* a = operand_a(node);
  il_expr_node scratch;
  if (invert_relational_operator(a, &scratch)) return tran_expr(&scratch, TE_VALUE);
  ND* x = tran_expr(a, TE_VALUE);
  if (!x) return nullptr;
  // These trees already stand for a truth value, so they are inverted directly and need no
  // comparison with zero.
  if (x->opcode == TO_CFAND || x->opcode == TO_CFOR || is_zero_one_select(x)) return negate_condition(x);
  TY* t = Tree_TY(x);
  const int b = t && t->kind == KIND_SCALAR ? TY_BETYPE(t) : 0;
  ND* zero = (b == BETYPE_R4 || b == BETYPE_R8) ? Make_Zero_Const_Node(BETYPE_R4) : Make_Int_Const_Node(0, BETYPE_I4);
  return make_binary_operation(eok_eq, x, zero);
}

ND* tran_pointer_compare(il_expr_node* node, int code) {
  ND* a = tran_expr(operand_a(node), TE_VALUE);
  ND* b = tran_expr(operand_b(node), TE_VALUE);
  if (!a || !b) return nullptr;
  // U4 operands select the unsigned opcodes, so address 0x80000000 ranks above 0x7fffffff; as
  // signed values it would rank below.
  TY* u4 = BETYPE_TY(BETYPE_U4);
  return make_binary_operation(code, Promote_Type(a, u4), Promote_Type(b, u4));
}
