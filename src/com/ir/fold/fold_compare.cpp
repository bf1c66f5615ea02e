// Folding rules for comparisons, selections and the short-circuit
// connectives, with the routines that invert and merge conditions.
#include <algorithm>
#include <array>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/fold/fold_rules.h"
#include "com/ir/opcodes.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace {

bool in(int op, int lo, int hi) { return op >= lo && op <= hi; }

}  // namespace

namespace {
// Each pair is listed once, and the table builder below enters it in both directions. An opcode
// missing here has no inverse, so Negate_Compare answers 0 for it.
constexpr int compare_pairs[][2] = {
    {OP_ILT, OP_IGE},     {OP_IGT, OP_ILE},     {OP_IEQ, OP_INE},     {OP_ULT, OP_UGE},
    {OP_UGT, OP_ULE},     {OP_FLTSS, OP_FGESS}, {OP_FGTSS, OP_FLESS}, {OP_FEQSS, OP_FNESS},
    {OP_FLTDD, OP_FGEDD}, {OP_FGTDD, OP_FLEDD}, {OP_FEQDD, OP_FNEDD}, {OP_BIT0, OP_BIT1}};
constexpr int highest_compare = [] {
  int h = 0;
  for (const auto &p : compare_pairs) h = std::max({h, p[0], p[1]});
  return h;
}();
// Each compare's inverse by opcode: the folder asks it of every operand
// it orders.
constexpr auto compare_inverse = [] {
  // Zero-filled, so 0 stands for "no inverse". The array ends at the highest opcode listed, which
  // is why Negate_Compare checks the range before indexing.
  std::array<int16_t, highest_compare + 1> t{};
  for (const auto &p : compare_pairs) {
    t[p[0]] = (int16_t)p[1];
    t[p[1]] = (int16_t)p[0];
  }
  return t;
}();
}  // namespace

// Returns the inverse opcode or 0. With strict set, a floating comparison is refused unless both
// controls allow it, because with a NaN operand x < y and x >= y are both false. Callers that only
// want to know whether the opcode is a comparison pass strict as false.
int Negate_Compare(int op, bool strict) {
  const int inverse = op >= 0 && op <= highest_compare ? compare_inverse[op] : 0;
  if (!inverse) return 0;
  const bool floating = in(op, OP_FLTSS, OP_FNEQQ);
  if (floating && strict && !(ctrl_num(CTRL_fltedge) > 1 && ctrl_num(CTRL_fastmath) > 0)) return 0;
  return inverse;
}

// Accepts a comparison with an inverse, or a short-circuit connective whose two sides are both
// invertible, checked recursively. This is narrower than Negate_Condition, which also takes
// constants and bitwise connectives.
bool Is_Invertible_Cond(const ND *t, bool strict) {
  if (!t) return false;
  if (t->nkids == 2 && Negate_Compare(t->opcode, strict)) return true;
  if ((t->opcode == TO_CFAND || t->opcode == TO_CFOR) && t->nkids == 2)
    return Is_Invertible_Cond(&t->kids[0], strict) && Is_Invertible_Cond(&t->kids[1], strict);
  return false;
}

// Builds a new tree for the opposite condition, or returns null when some part of it cannot be
// inverted. Callers must test for null, since one uninvertible leaf deep inside a connective makes
// the whole answer null.
ND *Negate_Condition(const ND *t) {
  // A floating compare has no inverse while a NaN operand is possible:
  // !(a >= b) is not a < b.
  if (int inv = Negate_Compare(t->opcode, true)) {
    ND *c = Copy_Node_Shallow(t);
    // The opcode alone changes and the operands keep their places: x < y becomes x >= y, not y <=
    // x.
    c->opcode = inv;
    return c;
  }
  TCON v;
  switch (t->opcode) {
    case TK_INT_CONST: case TK_LOG_CONST: case TK_UINT_CONST:
      Is_Const_Node(t, &v);
      return Make_Int_Const_Node(1 - (int32_t)v.value[0], Const_Leaf_BETYPE(t->opcode));
    case TK_I8_CONST: case TK_U8_CONST: {
      Is_Const_Node(t, &v);
      int64_t x = 1 - Targ_To_Host_64(v);
      return Make_Int64_Const_Node((uint32_t)x, (uint32_t)((uint64_t)x >> 32), v.betype);
    }
    // De Morgan's rule: the negation of p && q is !p || !q, so both sides are negated and the
    // connective is swapped. If either side fails, the other's negated copy is abandoned and null
    // is returned, since half a negation would change the meaning.
    case TO_CFAND: case TO_CFOR: case OP_BAND: case OP_BOR: {
      if (t->nkids != 2) return nullptr;
      ND *a = Negate_Condition(&t->kids[0]);
      ND *b = Negate_Condition(&t->kids[1]);
      if (!a || !b) return nullptr;
      int op = t->opcode == TO_CFAND ? TO_CFOR
               : t->opcode == TO_CFOR ? TO_CFAND
               : t->opcode == OP_BAND ? OP_BOR
                                      : OP_BAND;
      return Make_Node_2(op, a, b, t->line);
    }
    default:
      return nullptr;
  }
}

namespace {

// The order must match the opcode order inside each family, because relation_of gets an index by
// subtracting the family's first opcode and Merge_Compares adds it back. The floating families use
// just the first six.
enum { R_LT, R_GT, R_LE, R_GE, R_EQ, R_NE, R_ULT, R_UGT, R_ULE, R_UGE };

// Indexed by the relation of the first comparison and then the second. The high four bits hold the
// answer for TO_CFAND and the low four bits the answer for the other connective. A pair that the
// .def does not set stays 0, which Merge_Compares reads as the constant 0, so "no merge" has to be
// entered as 15.
struct Merge_Table {
  uint8_t packed[10][10] = {};
  constexpr Merge_Table() {
#define LT R_LT
#define GT R_GT
#define LE R_LE
#define GE R_GE
#define EQ R_EQ
#define NE R_NE
#define ULT R_ULT
#define UGT R_UGT
#define ULE R_ULE
#define UGE R_UGE
#define COMPARE_MERGE(r1, r2, a, o) packed[r1][r2] = (uint8_t)((a) << 4 | (o));
#include "com/ir/compare_merge.def"
#undef COMPARE_MERGE
#undef LT
#undef GT
#undef LE
#undef GE
#undef EQ
#undef NE
#undef ULT
#undef UGT
#undef ULE
#undef UGE
  }
};
constexpr Merge_Table merge_table;

// The relation index of a comparison and the first opcode of its family.
int relation_of(int op, int *family) {
  // The comma expression sets the family and then yields the index. The family is written only on
  // success, so callers must look for -1 before reading it.
  if (in(op, OP_ILT, OP_UGE)) return *family = OP_ILT, op - OP_ILT;
  if (in(op, OP_FLTSS, OP_FNESS)) return *family = OP_FLTSS, op - OP_FLTSS;
  if (in(op, OP_FLTDD, OP_FNEDD)) return *family = OP_FLTDD, op - OP_FLTDD;
  return -1;
}

int bytes_of(const ND *t) {
  TY *ty = Tree_TY(t);
  return ty ? ty->size : 0;
}

// The operand without its reinterpreting wrappers, or null when one of
// them changes the size (a truncation is a real conversion).
const ND *stripped(const ND *t) {
  const ND *s = Strip_Type_Asserts(t);
  return bytes_of(s) == bytes_of(t) ? s : nullptr;
}

}  // namespace

// Combines two comparisons of the same operands into one comparison or a constant. Both are
// reduced to a relation index within one opcode family, b is turned round if its operands are
// swapped, and merge_table gives the answer. Returns null when the families or operands differ or
// the table has no merge.
ND *Merge_Compares(const ND *a, const ND *b, int connective) {
  if (!a || !b || a->nkids != 2 || b->nkids != 2) return nullptr;
  int fa, fb;
  int ra = relation_of(a->opcode, &fa), rb = relation_of(b->opcode, &fb);
  if (ra < 0 || rb < 0 || fa != fb) return nullptr;
  const ND *a0 = stripped(&a->kids[0]), *a1 = stripped(&a->kids[1]);
  const ND *b0 = stripped(&b->kids[0]), *b1 = stripped(&b->kids[1]);
  if (!a0 || !a1 || !b0 || !b1) return nullptr;
  if (!(fold::Same(a0, b0) && fold::Same(a1, b1))) {
    if (!(fold::Same(a0, b1) && fold::Same(a1, b0))) return nullptr;
    // Here b compares the same operands the other way round. Commuting its opcode, for instance y
    // > x into x < y, lets both relations be read over a0 and a1 before the table is consulted.
    rb = relation_of(Commute_Op(b->opcode), &fb);
    if (rb < 0 || fb != fa) return nullptr;
  }
  // A less-than and a greater-than relation together would assume that the operands are ordered.
  // With a NaN, x < y || x > y is false while x != y is true, so such a merge waits for the
  // fast-math control.
  if (fa != OP_ILT && ctrl_num(CTRL_fastmath) == 0) {
    auto less = [](int r) { return r == R_LT || r == R_LE; };
    auto greater = [](int r) { return r == R_GT || r == R_GE; };
    if ((less(ra) && greater(rb)) || (greater(ra) && less(rb))) return nullptr;
  }
  uint8_t byte = merge_table.packed[ra][rb];
  // Decodes the four-bit answer: 0 and 1 are constant results, 15 means no merge, and 2 to 11 are
  // a relation index plus two. A stored 4, for example, gives rel 2, which is R_LE.
  int r = connective == TO_CFAND ? byte >> 4 : byte & 0xf;
  if (r == 15) return nullptr;
  if (r == 0 || r == 1) return Make_Int_Const_Node(r, BETYPE_I4);
  int rel = r - 2;
  if (fa != OP_ILT) {
    // A floating family has six relations, so a larger index added to fa would land on an opcode
    // outside it.
    if (rel > R_NE) return nullptr;
    return Make_Node_2(fa + rel, a0, a1, Cur_Src_Line);
  }
  // The operands lost their reinterpreting wrappers, so their own types may have the wrong
  // signedness. The type is rebuilt from the operand size and the merged relation: 4 bytes with
  // R_ULT gives BETYPE_U4, while R_EQ and R_NE sort below R_ULT and take the signed type. Sizes
  // other than 4 and 8 use the 2-byte types.
  int size = bytes_of(a1);
  bool is_unsigned = rel >= R_ULT;
  int bt = size == 4 ? (is_unsigned ? BETYPE_U4 : BETYPE_I4)
           : size == 8 ? (is_unsigned ? BETYPE_U8 : BETYPE_I8)
                       : (is_unsigned ? BETYPE_U2 : BETYPE_I2);
  TY *ty = BETYPE_TY(bt);
  ND *x = Promote_Type(Copy_Tree(a0), ty), *y = Promote_Type(Copy_Tree(a1), ty);
  return Make_Node_2(fa + rel, x, y, Cur_Src_Line);
}

namespace fold {

namespace {

ND *copy(const ND *nd) { return Copy_Tree(nd); }

bool zero_one(const ND *t) { return Is_Bool_Valued(t) || Is_Bool_Or_Compare(t); }

// The comma's value is its last element, so c still runs first and result remains the value of the
// whole tree.
ND *keep(const ND *c, ND *result) {
  if (Droppable(c)) return result;
  return M2(TO_COMMA, M1(TO_JUST_EXPR, c), result);
}

// Returns 0 for a non-integer type, so the caller's test for a size above zero also rejects
// floating arms.
int small_int_size(const TCON &t) { return BETYPE_Is_Integer(t.betype) ? BETYPE_Bytes(t.betype) : 0; }

// Folds c ? t : e by a constant condition, then by small integer constant arms, then by equal
// arms. Throughout these rules the comma operator stores the rule's number in n.code and then
// yields the folded tree.
ND *select(Node &n) {
  const ND *c = n.a, *t = n.b, *e = n.c;
  if (!t || !e) return nullptr;
  if (n.a_const) {
    if (!Targ_Is_Zero(n.at)) return n.code = 3869015, copy(t);
    return n.code = 3867014, copy(e);
  }
  if (n.w32 && Is_Bool_Or_Compare(c) && Is_Const(t) && Is_Const(e)) {
    TCON tv = Value(t), ev = Value(e);
    if (small_int_size(tv) > 0 && small_int_size(tv) <= 4 && Tcon_Type_Size_Quiet(ev.betype) <= 4 &&
        BETYPE_Is_Integer(ev.betype)) {
      int64_t x, y;
      Whole(t, &x);
      Whole(e, &y);
      TY *ty = BETYPE_TY(tv.betype);
      // With arms 1 and 0 the condition already is the value, so (p < q) ? 1 : 0 becomes p < q in
      // the type of the true arm. Arms 0 and 1 need the inverse instead, and the select stays if
      // the condition has none.
      if (x == 1 && y == 0) return n.code = 3881016, Promote_Type(copy(c), ty);
      if (x == 0 && y == 1) {
        if (ND *neg = Negate_Condition(c)) return n.code = 3884017, Promote_Type(neg, ty);
        return nullptr;
      }
      if (x == y) {
        n.code = Droppable(c) ? 3889018 : 3891019;
        return keep(c, copy(t));
      }
      return nullptr;
    }
  }
  if (Trees_Equal(t, e)) {
    n.code = Droppable(c) ? 3910022 : 3912023;
    return keep(c, copy(t));
  }
  return nullptr;
}

// (x cmp k) connective (y cmp k) over one constant: one comparison of the
// operands combined bit by bit.
ND *combine_compares(Node &n, bool is_and) {
  const ND *a = n.a, *b = n.b;
  const int op = a->opcode;
  if (op != b->opcode || a->nkids != 2 || b->nkids != 2) return nullptr;
  if (op != OP_ILT && op != OP_IGE && op != (is_and ? OP_IEQ : OP_INE)) return nullptr;
  const ND *k1 = &a->kids[1], *k2 = &b->kids[1];
  int64_t v1, v2;
  if (!Whole(k1, &v1) || !Whole(k2, &v2) || v1 != v2) return nullptr;
  if (Tcon_Type_Size_Quiet(Value(k1).betype) > 4 || Tcon_Type_Size_Quiet(Value(k2).betype) > 4) return nullptr;
  // In the short-circuit form the second operand may be skipped, but in the combined form it is
  // evaluated unconditionally. It therefore has to be simple.
  if (!Is_Simple_Operand(&b->kids[0])) return nullptr;
  if (Width_Of(&a->kids[0]) != Width_Of(&b->kids[0])) return nullptr;
  int bit;
  // The sign bit of x & y is set when both are negative, and that of x | y when at least one is.
  // With x = -1 and y = 5, x & y is 5 and x | y is -1, so x < 0 && y < 0 is false and x < 0 || y <
  // 0 is true, as required. For equality with zero, x | y is 0 exactly when both are 0.
  if (op == OP_ILT && v1 == 0) bit = is_and ? OP_BAND : OP_BOR;
  else if (op == OP_IGE && v1 == 0) bit = is_and ? OP_BOR : OP_BAND;
  else if (v1 == 0) bit = OP_BOR;
  else if (v1 == -1) bit = OP_BAND;
  else return nullptr;
  n.code = is_and ? 4880087 : 4962094;
  return F2(op, F2(bit, &a->kids[0], &b->kids[0]), k1);
}

// Tries a constant side first, then two comparisons against one constant, and from optimisation
// level 2 the general merge and identical sides. A constant that does not decide the result leaves
// the other side as the answer, but only if that side is 0 or 1: 1 && 6 is 1, not 6.
ND *connective(Node &n, bool is_and) {
  const ND *a = n.a, *b = n.b;
  if (n.w32 && n.a_const) {
    bool nonzero = !Targ_Is_Zero(n.at);
    if (is_and) {
      if (nonzero) return zero_one(b) ? (n.code = 4809083, copy(b)) : nullptr;
      // A zero on the left means b would not have run, so it can go without a check. In the
      // mirrored case below, a has already run by the time the constant is reached, so it must be
      // droppable.
      return n.code = 4811084, Int_Const(0, BETYPE_I4);
    }
    if (nonzero) return n.code = 4927090, Int_Const(1, BETYPE_I4);
    return zero_one(b) ? (n.code = 4929091, copy(b)) : nullptr;
  }
  if (n.w32 && n.b_const) {
    bool nonzero = !Targ_Is_Zero(n.bt);
    if (is_and) {
      if (nonzero) return zero_one(a) ? (n.code = 4818085, copy(a)) : nullptr;
      return Droppable(a) ? (n.code = 4820086, Int_Const(0, BETYPE_I4)) : nullptr;
    }
    if (nonzero) return Droppable(a) ? (n.code = 4937092, Int_Const(1, BETYPE_I4)) : nullptr;
    return zero_one(a) ? (n.code = 4940093, copy(a)) : nullptr;
  }
  if (n.w32)
    if (ND *r = combine_compares(n, is_and)) return r;
  if (Xopt() < 2) return nullptr;
  if (ND *m = Merge_Compares(a, b, n.op)) {
    if (Gate(is_and ? 4890 : 4965)) return n.code = is_and ? 4891088 : 4966095, m;
    return nullptr;
  }
  if (Same(a, b) && zero_one(a) && Gate(is_and ? 4910 : 4968)) return n.code = is_and ? 4911089 : 4969096, copy(a);
  return nullptr;
}

// Strict invertibility is tested first, so a floating comparison keeps its TO_CFNOT unless the
// controls rule NaN out. For integers, !(p < q && r == s) becomes p >= q || r != s.
ND *cfnot(Node &n) {
  const ND *a = n.a;
  if (!Is_Invertible_Cond(a, true)) return nullptr;
  if (a->opcode == TO_CFAND || a->opcode == TO_CFOR) {
    ND *x = Negate_Condition(&a->kids[0]), *y = Negate_Condition(&a->kids[1]);
    if (!x || !y) return nullptr;
    n.code = 3781263;
    return M2(a->opcode == TO_CFAND ? TO_CFOR : TO_CFAND, x, y);
  }
  n.code = 3783262;
  return Negate_Condition(a);
}

// The value of b read as a 64-bit number by its own type.
int64_t value64(const TCON &t) { return Targ_To_Host_64(t); }

ND *ordered(Node &n) {
  const int op = n.op;
  const ND *a = n.a, *b = n.b;
  const bool is_signed = in(op, OP_ILT, OP_IGE);
  if (n.w32 && n.b_whole) {
    if (is_signed) {
      int32_t v = (int32_t)n.bt.value[0];
      int r = -1;
      // Nothing lies beyond the end of the range: x < INT32_MIN is 0 and x >= INT32_MIN is 1
      // whatever x holds. The operand may still have an effect, so the constant goes through
      // Keep_For_Effect.
      if ((op == OP_ILT && v == INT32_MIN) || (op == OP_IGT && v == INT32_MAX)) r = 0;
      if ((op == OP_ILE && v == INT32_MAX) || (op == OP_IGE && v == INT32_MIN)) r = 1;
      if (r >= 0) return n.code = 4446055, Keep_For_Effect(a, Int_Const(r, BETYPE_I4));
    } else {
      uint32_t v = n.bt.value[0];
      int r = -1;
      if ((op == OP_ULT && v == 0) || (op == OP_UGT && v == 0xffffffffu)) r = 0;
      if ((op == OP_ULE && v == 0xffffffffu) || (op == OP_UGE && v == 0)) r = 1;
      if (r >= 0) return n.code = 4478055, Keep_For_Effect(a, Int_Const(r, BETYPE_I4));
    }
  }
  bool bound = false;
  // The same limits for 64-bit values. The operand is discarded outright here, hence the Droppable
  // test. For the unsigned relations, -1 is the all-ones value, the largest one.
  if (n.b_const && BETYPE_Is_Integer(n.bt.betype) && Droppable(a)) {
    int64_t v = value64(n.bt);
    switch (op) {
      case OP_ILT: case OP_IGE: bound = v == INT64_MIN; break;
      case OP_IGT: case OP_ILE: bound = v == INT64_MAX; break;
      case OP_ULT: case OP_UGE: bound = v == 0; break;
      case OP_UGT: case OP_ULE: bound = v == -1; break;
      default: break;
    }
  }
  if (bound || Same(a, b)) {
    // Both ways of getting here share one answer: a strict relation is 0 and an inclusive one is
    // 1. That holds for x < x and x <= x, and equally for x < 0 and x >= 0 when unsigned.
    bool strict = op == OP_ILT || op == OP_IGT || op == OP_ULT || op == OP_UGT;
    return n.code = 4488056, Int_Const(strict ? 0 : 1, BETYPE_I4);
  }
  return nullptr;
}

ND *floating(Node &n) {
  if (!Same(n.a, n.b)) return nullptr;
  const int op = n.op;
  const bool edge2 = ctrl_num(CTRL_fltedge) >= 2 && ctrl_num(CTRL_fastmath) >= 1;
  const bool dd = in(op, OP_FLTDD, OP_FNEDD);
  switch (op) {
    // x < x is false even when x is NaN, so this needs no control. The inclusive forms below are
    // true for ordinary numbers but false for NaN, so they wait for the controls.
    case OP_FLTSS: case OP_FGTSS: case OP_FLTDD: case OP_FGTDD:
      return n.code = dd ? 5372157 : 5360155, Int_Const(0, BETYPE_I4);
    case OP_FLESS: case OP_FGESS: case OP_FLEDD: case OP_FGEDD:
      if (edge2) return n.code = dd ? 5372157 : 5360155, Int_Const(1, BETYPE_I4);
      return nullptr;
    case OP_FEQSS: case OP_FNESS:
      if (ctrl_num(CTRL_fltedge) >= 3 && ctrl_num(CTRL_fastmath) >= 1)
        return n.code = 4764080, Int_Const(op == OP_FEQSS ? 1 : 0, BETYPE_I4);
      return nullptr;
    default:
      return nullptr;
  }
}

bool narrow_memory(const ND *m, int byte_op) {
  switch (m->opcode) {
    case TK_ID: return !Irb_ID_Can_Be_Radical(m);
    case TO_ARRAYELT: case TO_DEREF: case TO_MOS: return true;
    default: return m->opcode == byte_op;
  }
}

// v & (v - 1) clears the lowest set bit, so nothing remains if there was just one: 8 & 7 is 0, but
// 12 & 11 is 8. Zero is excluded separately.
bool power_of_two(uint64_t v) { return v && !(v & (v - 1)); }

ND *replace_last(const ND *comma, ND *last) {
  ND *c = Copy_Node_Shallow(comma);
  c->kids[c->nkids - 1] = *last;
  return c;
}

// ((c ? t : e) ==/!= k) with constant arms that differ.
ND *select_against_constant(Node &n) {
  const ND *a = n.a;
  if (!n.b_const || a->opcode != TO_SELECT || a->nkids != 3) return nullptr;
  const ND *c = &a->kids[0], *t = &a->kids[1], *e = &a->kids[2];
  if (!Is_Const(t) || !Is_Const(e) || Same(t, e)) return nullptr;
  int ok1 = 0, ok2 = 0;
  // Evaluates the comparison on both arms at compile time. For (c ? 3 : 5) == 3 the answers are 1
  // and 0, which is c itself; for == 5 they are 0 and 1, which is !c; for == 7 they agree and no
  // rule fires.
  TCON rt = Targ_Op(n.op, Value(t), n.bt, &ok1);
  TCON re = Targ_Op(n.op, Value(e), n.bt, &ok2);
  if (!ok1 || !ok2) return nullptr;
  bool t_true = !Targ_Is_Zero(rt), e_true = !Targ_Is_Zero(re);
  // The condition itself is the answer only when it is 0 or 1.
  if (t_true && !e_true && zero_one(c)) return n.code = 4787081, copy(c);
  if (!t_true && e_true) return n.code = 4790082, M1(TO_CFNOT, c);
  return nullptr;
}

// Rules for == and != run from the specific to the general, and the first match returns. Those
// that look at the constant need its whole value; identical operands and a select with constant
// arms are tried last and do not.
ND *equality(Node &n) {
  const int op = n.op;
  const bool eq = op == OP_IEQ;
  const ND *a = n.a, *b = n.b;
  const int64_t bv = n.bv;
  const uint64_t b32 = (uint64_t)bv & 0xffffffffu;
  if (n.b_whole) {
    if (n.w32 && !eq && bv == 0 && a->opcode == OP_MACHINE && a->nkids >= 1) {
      int64_t mop;
      if (Whole(&a->kids[0], &mop) && mop >= 1295 && mop <= 1376) return n.code = 4503654, copy(a);
    }
    // Whether `a` may be dropped is asked last: it walks the whole operand.
    if (n.w32 && a->nkids == 2 && Is_Const(&a->kids[1]) && (a->opcode == OP_BAND || a->opcode == OP_BOR) && Droppable(a)) {
      // The constant asks for a bit pattern the mask cannot give. (x & 4) == 3 needs bits outside
      // 4, and (x | 4) == 3 needs bit 4 clear, so == is 0 and != is 1 for every x.
      uint64_t c1 = Value(&a->kids[1]).value[0];
      if ((a->opcode == OP_BAND && (b32 & ~c1) != 0) || (a->opcode == OP_BOR && (c1 & ~b32) != 0))
        return n.code = 4516058, Int_Const(eq ? 0 : 1, BETYPE_I4);
    }
    // (~x & 8) == 0 says that bit 8 of x is set, which is (x & 8) != 0. This holds for a single
    // bit only: with mask 6 the first form needs both bits set and the second just one.
    if (n.w32 && bv == 0 && a->opcode == OP_BAND && a->nkids == 2 && a->kids[0].opcode == OP_BNOT &&
        a->kids[0].nkids == 1 && Is_Const(&a->kids[1]) && power_of_two(Value(&a->kids[1]).value[0])) {
      n.code = 4529062;
      return F2(eq ? OP_INE : OP_IEQ, F2(OP_BAND, &a->kids[0].kids[0], &a->kids[1]), b);
    }
    if (n.w32 && (a->opcode == OP_SEXT14 || a->opcode == OP_SEXT24) && a->nkids == 1) {
      const bool byte = a->opcode == OP_SEXT14;
      const ND *m = &a->kids[0];
      // For a constant from 0 to 127 a zero-extended byte gives the same answer as a sign-extended
      // one. A byte holding -1 reads as 255 instead, and neither value can equal such a constant.
      // Halfwords work alike up to 32767.
      if (bv >= 0 && bv <= (byte ? 127 : 32767) && narrow_memory(m, byte ? TO_BYTE1 : TO_BYTE2)) {
        n.code = byte ? 4551061 : 4561061;
        ND *z = byte ? F1(OP_ZEXT14, F1(TO_TAS_L1, m)) : F1(OP_ZEXT24, F1(TO_TAS_L2, m));
        return F2(op, F1(TO_TAS_INT, z), b);
      }
    }
    const bool wide = !n.w32;
    const uint64_t bits = wide ? (uint64_t)bv : b32;
    if (bv > 0 && power_of_two(bits) && a->nkids == 2 && Is_Const(&a->kids[1])) {
      TCON c = Value(&a->kids[1]);
      uint64_t cb = BETYPE_Is_64(c.betype) ? ((uint64_t)c.value[1] << 32 | c.value[0]) : c.value[0];
      if (!wide) cb &= 0xffffffffu;
      const uint64_t all = wide ? ~(uint64_t)0 : 0xffffffffu;
      // The masked value is either 0 or the single bit, so (x & 8) == 8 can be asked as (x & 8) !=
      // 0.
      if (a->opcode == OP_BAND && cb == bits) return n.code = 4626059, F2(eq ? OP_INE : OP_IEQ, a, Zero(c.betype));
      if (a->opcode == OP_BOR && cb == (~bits & all)) return n.code = 4631059, F2(op, a, Zero(n.bt.betype));
    }
    if (n.w32 && (bv == 0 || bv == 1) && a->opcode == TO_COMMA && a->nkids > 0 &&
        Is_Bool_Or_Compare(&a->kids[a->nkids - 1])) {
      if ((eq && bv == 1) || (!eq && bv == 0)) return n.code = 4655076, copy(a);
      if (ND *neg = Negate_Condition(&a->kids[a->nkids - 1])) return n.code = 4662077, replace_last(a, neg);
    }
    if ((bv == 0 || bv == 1) && Is_Bool_Valued(a)) {
      // For a 0-or-1 operand, == 1 and != 0 keep its sense while == 0 and != 1 reverse it. The
      // reversed forms try an inverse comparison first; failing that, != 1 is rewritten as == 0,
      // and == 0 is left alone as the final form.
      const bool same_sense = (eq && bv == 1) || (!eq && bv == 0);
      if (same_sense) {
        if (n.w32) return n.code = 4670063, copy(a);
      } else {
        if (int inv = a->nkids == 2 ? Negate_Compare(a->opcode, true) : 0) {
          ND *r = Copy_Node_Shallow(a);
          r->opcode = inv;
          return n.code = 4678064, r;
        }
        if (n.w32 && Is_Bool_Or_Compare(a))
          if (ND *neg = Negate_Condition(a)) return n.code = 4681075, neg;
        if (!eq) return n.code = 4684079, F2(OP_IEQ, a, Zero(n.bt.betype));
        return nullptr;
      }
    }
    if (a->nkids == 1 && bv >= 0) {
      int to = 0, limit = 0, res = BETYPE_I4;
      switch (a->opcode) {
        case OP_SEXT18: to = OP_SEXT14; limit = 127; break;
        case OP_ZEXT18: to = OP_ZEXT14; limit = 127; res = BETYPE_U4; break;
        case OP_SEXT28: to = OP_SEXT24; limit = 32767; break;
        case OP_ZEXT28: to = OP_ZEXT24; limit = 32767; res = BETYPE_U4; break;
        case OP_SEXT48: to = TO_TAS_INT; limit = 2147483647; break;
        case OP_ZEXT48: to = TO_TAS_LOG; limit = 2147483647; res = BETYPE_U4; break;
        default: break;
      }
      // Compares before the widening, in the narrower type. The constant must lie within the
      // non-negative signed range of the source, so OP_SEXT18(x) == 100 becomes OP_SEXT14(x) ==
      // 100, while 200 or -1 leaves the extension in place.
      if (to && bv <= limit) return n.code = 4738119, F2(op, F1(to, &a->kids[0]), Int_Const(bv, res));
    }
    if (bv == 0 && Is_Nonzero_Address(a) && !Tree_Has_Label(a))
      return n.code = 4743060, Keep_For_Effect(a, Int_Const(eq ? 0 : 1, BETYPE_I4));
    if (ND *r = Can_Avoid_Rshift(a, b, op)) return n.code = 4749073, r;
  }
  if (Same(a, b)) return n.code = 4755074, Int_Const(eq ? 1 : 0, BETYPE_I4);
  return select_against_constant(n);
}

}  // namespace

// Entry point for this family: dispatches on the opcode and returns null when no rule applies.
// Floating == and != get a second chance with a select that has constant arms.
ND *Compare_Rules(Node &n) {
  switch (n.op) {
    case TO_SELECT: return select(n);
    case TO_CFAND: return n.b ? connective(n, true) : nullptr;
    case TO_CFOR: return n.b ? connective(n, false) : nullptr;
    case TO_CFNOT: return cfnot(n);
    default: break;
  }
  if (!n.b) return nullptr;
  if (in(n.op, OP_ILT, OP_IGE) || in(n.op, OP_ULT, OP_UGE)) return ordered(n);
  if (n.op == OP_IEQ || n.op == OP_INE) return equality(n);
  if (in(n.op, OP_FLTSS, OP_FNESS) || in(n.op, OP_FLTDD, OP_FNEDD)) {
    if (ND *r = floating(n)) return r;
    if (n.op == OP_FEQSS || n.op == OP_FNESS || n.op == OP_FEQDD || n.op == OP_FNEDD) return select_against_constant(n);
  }
  return nullptr;
}

}  // namespace fold
