// Folding rules for integer and floating arithmetic: negation and absolute
// value, addition and subtraction, multiplication, division and remainder.
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold/fold_rules.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace fold {

namespace {

ND *copy(const ND *nd) { return Copy_Tree(nd); }

bool is_int_add(int op) { return op == OP_IADD || op == OP_UADD; }
bool is_int_sub(int op) { return op == OP_ISUB || op == OP_USUB; }
bool is_fadd(int op) { return op == OP_FADDSSS || op == OP_FADDDDD; }

// Whether a floating zero constant is -0.0 (its sign bit set).
bool negative_zero(const TCON &t) {
  if (t.betype == BETYPE_R4) return (t.value[0] & 0x80000000u) != 0;
  // The sign of a double sits in the second word, which holds the high half.
  if (t.betype == BETYPE_R8) return (t.value[1] & 0x80000000u) != 0;
  return false;
}

bool float_edges_ignored() { return ctrl_num(CTRL_fltedge) > 1 && ctrl_num(CTRL_fastmath) > 0; }

// x + z, x - z and z - x with a floating zero z keep the sign of a zero
// x only for one sign of z: x + -0.0 and x - +0.0 are x, -0.0 - x is -x,
// and the other zero turns -0.0 into +0.0.  Rounding downward, +0.0 + -0.0
// is -0.0: under FENV_ACCESS no zero operand is dropped.
bool zero_operand_exact(const TCON &z, bool negative_wanted) {
  // Callers pass true for x + z and z - x, where only -0.0 is neutral, and false for x - z, where
  // only +0.0 is.
  return float_edges_ignored() || (!Cur_PU_Fenv_Access() && negative_zero(z) == negative_wanted);
}
bool is_neg(int op) { return op == OP_INEGATE || op == OP_FNEGATESS || op == OP_FNEGATEDD; }

// The reassociations of floating operations: each rounds differently.
bool debug43() { return !Cur_PU_Fenv_Access() && Query_Trace_Flag(-6, 43) != 0; }

// Under FENV_ACCESS the rounding may be directed, and a directed rounding
// of -x is not the negation of the rounding of x: -(a * b) is not a * -b,
// nor -(a - b) b - a, and a negation stays where it was written.
bool sign_moves_allowed(int op) {
  return !Cur_PU_Fenv_Access() || !(op == OP_FSUBSSS || op == OP_FSUBDDD || op == OP_FADDSSS ||
                                    op == OP_FADDDDD || op == OP_FMPYSSS || op == OP_FMPYDDD ||
                                    op == OP_FDIVSSS || op == OP_FDIVDDD || op == OP_RECIPSS || op == OP_RECIPDD);
}

// The addition and subtraction of an opcode's family.
int add_of(int op) {
  // The answer is 0 for an opcode outside the four add and subtract families, so callers must pass
  // a member of one.
  switch (op) {
    case OP_ISUB: case OP_IADD: return OP_IADD;
    case OP_USUB: case OP_UADD: return OP_UADD;
    case OP_FSUBSSS: case OP_FADDSSS: return OP_FADDSSS;
    case OP_FSUBDDD: case OP_FADDDDD: return OP_FADDDDD;
    default: return 0;
  }
}
int sub_of(int op) {
  switch (op) {
    case OP_ISUB: case OP_IADD: return OP_ISUB;
    case OP_USUB: case OP_UADD: return OP_USUB;
    case OP_FSUBSSS: case OP_FADDSSS: return OP_FSUBSSS;
    case OP_FSUBDDD: case OP_FADDDDD: return OP_FSUBDDD;
    default: return 0;
  }
}
// Used when the sign of the right operand is flipped: x + (-y) needs the subtraction of the same
// family.
int opposite(int op) { return add_of(op) == op ? sub_of(op) : add_of(op); }
int neg_of(int op) {
  switch (op) {
    case OP_FSUBSSS: case OP_FADDSSS: case OP_FMPYSSS: case OP_FDIVSSS: case OP_RECIPSS:
    case OP_FABSSS: case OP_FNEG_ABSSS:
      return OP_FNEGATESS;
    case OP_FSUBDDD: case OP_FADDDDD: case OP_FMPYDDD: case OP_FDIVDDD: case OP_RECIPDD:
    case OP_FABSDD: case OP_FNEG_ABSDD:
      return OP_FNEGATEDD;
    default:
      // Every opcode not listed, the integer ones included, gets the integer negation.
      return OP_INEGATE;
  }
}

// Constants combined by the target arithmetic, converted to a BETYPE.
ND *combine(int op, const ND *x, const ND *y, int betype) {
  // Null means that the target arithmetic gave no value, and the calling rule must then be
  // abandoned. Only integer results are converted, and only to another integer type.
  int ok = 0;
  TCON r = Targ_Op(op, Value(x), Value(y), &ok);
  if (!ok) return nullptr;
  if (BETYPE_Is_Valid(betype) && r.betype != betype && BETYPE_Is_Integer(betype) && BETYPE_Is_Integer(r.betype))
    r = Targ_Conv(betype, r);
  return Make_Const_Node(r);
}

ND *negated(const ND *c) {
  TCON t = Value(c);
  // The operation follows the type of the constant itself, not that of the node being folded. The
  // zero only fills the unused second argument.
  int op = t.betype == BETYPE_R4 ? OP_FNEGATESS : t.betype == BETYPE_R8 ? OP_FNEGATEDD : OP_INEGATE;
  int ok = 0;
  TCON r = Targ_Op(op, t, Zero_I4_Tcon, &ok);
  return ok ? Make_Const_Node(r) : nullptr;
}

bool is_float_value(const Node &n, double v) {
  // Tests the right operand only. Integer constants never match, even when their value is equal.
  if (!n.b_const || (n.bt.betype != BETYPE_R4 && n.bt.betype != BETYPE_R8)) return false;
  return Targ_To_Host_Float(n.bt) == v;
}

// The unsigned reading of an integer constant at its own width.
uint64_t unsigned_value(const TCON &t) {
  // Narrow constants may be stored sign-extended: a one-byte -1 held as 0xffffffff reads as 255.
  if (BETYPE_Is_64(t.betype)) return (uint64_t)t.value[1] << 32 | t.value[0];
  int bytes = BETYPE_Bytes(t.betype);
  uint32_t w = t.value[0];
  if (bytes == 1) w &= 0xff;
  if (bytes == 2) w &= 0xffff;
  return w;
}

int log2_exact(uint64_t v) {
  // v & (v - 1) clears the lowest set bit, so it is zero only for a power of two: 8 gives 3, while
  // 6 and 0 give -1.
  if (v == 0 || (v & (v - 1))) return -1;
  int k = 0;
  while (v >>= 1) ++k;
  return k;
}

int node_betype(const Node &n) { return Result_Betype(n); }

// ---- negation and absolute value ----------------------------------------------------

ND *negation(Node &n) {
  const ND *a = n.a;
  const int k = a->opcode;
  ND *r = nullptr;
  // Two negations cancel exactly in any rounding mode, so they pass. Other operands must allow
  // their sign to move.
  if (!is_neg(k) && !sign_moves_allowed(k)) return nullptr;
  if (is_neg(k) && a->nkids == 1) {
    r = copy(&a->kids[0]);
  } else if ((k == OP_ISUB || ((k == OP_FSUBSSS || k == OP_FSUBDDD) && float_edges_ignored())) &&
             a->nkids == 2) {
    // -(x - y) is y - x but for equal floating x and y: -0.0, not +0.0.
    r = F2(k, &a->kids[1], &a->kids[0]);
  } else if (a->nkids == 2 && Is_Const(&a->kids[1]) &&
             (k == OP_IMPY || ((k == OP_FMPYSSS || k == OP_FDIVSSS || k == OP_FMPYDDD || k == OP_FDIVDDD) &&
                               Float_Fold_Allowed(k)))) {
    // The sign goes into the constant: -(x * 3) becomes x * -3, which saves the negation. If the
    // constant cannot be negated, r stays null and nothing is folded.
    if (ND *c = negated(&a->kids[1])) r = F2(k, &a->kids[0], c);
  } else if ((k == OP_RECIPSS || k == OP_RECIPDD) && a->nkids == 1 && Is_Const(&a->kids[0])) {
    if (ND *c = negated(&a->kids[0])) r = F1(k, c);
  }
  if (!r) return nullptr;
  n.code = 4016029;
  // The rewritten node may have another type than the operand had, and the surrounding tree still
  // expects the old one.
  TY *want = Tree_TY(a);
  if (want && Tree_BETYPE(r) != Tree_BETYPE(a)) r = Promote_Type(r, want);
  return r;
}

ND *absolute(Node &n) {
  const ND *a = n.a;
  // Applying the same operation twice changes nothing, so the inner node is the answer. The next
  // rule drops a negation below an absolute value, since |-x| equals |x|.
  if (a->opcode == n.op) return n.code = 4069030, copy(a);
  if (a->opcode == neg_of(n.op) && a->nkids == 1) return n.code = 4072031, F1(n.op, &a->kids[0]);
  return nullptr;
}

// ---- addition and subtraction -------------------------------------------------------------

// Addresses of array elements moved by a whole number of elements.
ND *address_step(Node &n, bool add) {
  // Turns &a[i] + c into &a[i + c / size]. With 8-byte elements, adding 24 gives &a[i + 3] and
  // subtracting 24 gives &a[i - 3].
  if (Xopt() <= 1 || !n.b_whole) return nullptr;
  const ND *a = n.a;
  if (a->opcode != TO_ADDR || a->nkids != 1 || a->kids[0].opcode != TO_ARRAYELT || a->kids[0].nkids != 2)
    return nullptr;
  const ND *elt = &a->kids[0];
  TY *arr = Tree_TY(&elt->kids[0]);
  Array_Rec *rec = arr && arr->kind == KIND_ARRAY ? TY_array(arr) : nullptr;
  // The index can only stand for a byte distance when there is a single dimension and a known
  // positive element size, which is also the divisor below.
  if (!rec || rec->ndims != 1 || !rec->elem || rec->elem->size <= 0) return nullptr;
  int64_t s = rec->elem->size;
  // An offset into the middle of an element has no index that expresses it.
  if (n.bv % s != 0) return nullptr;
  if (!Gate(6360)) return nullptr;
  int64_t steps = (add ? n.bv : -n.bv) / s;
  const ND *idx = &elt->kids[1];
  int ib = Betype_Of(idx);
  // The step takes the integer type of the index, so the addition does not mix widths; any other
  // index type gets an I4 step.
  ND *new_idx = F2(OP_IADD, idx, Int_Const(steps, BETYPE_Is_Integer(ib) ? ib : BETYPE_I4));
  n.code = 6361236;
  return M1(TO_ADDR, M2(TO_ARRAYELT, &elt->kids[0], new_idx));
}

// One side of a reassociation: var + c or var - c, or a constant alone.
struct Term {
  // var is null for a constant alone, and cst is null when the operand has no constant part. minus
  // tells that cst is subtracted.
  const ND *var;
  const ND *cst;
  bool minus;
};

Term term_of(const ND *t) {
  if (Is_Const(t)) return {nullptr, t, false};
  // Only the right kid is checked for a constant, because the ordering of commutative operands has
  // already moved constants there.
  if ((is_int_add(t->opcode) || is_int_sub(t->opcode)) && t->nkids == 2 && Is_Const(&t->kids[1]))
    return {&t->kids[0], &t->kids[1], is_int_sub(t->opcode)};
  return {t, nullptr, false};
}

ND *reassociate(Node &n) {
  Term x = term_of(n.a), y = term_of(n.b);
  // Both sides must bring a constant, or there is nothing to merge, and at least one must bring a
  // variable part.
  if (!x.cst || !y.cst || (!x.var && !y.var)) return nullptr;
  const int add = add_of(n.op), sub = sub_of(n.op);
  const bool node_sub = is_int_sub(n.op);
  const int bt = node_betype(n);
  // c = (x.minus ? -cx : cx) (node op) (y.minus ? -cy : cy)
  ND *cx = x.minus ? combine(sub, Zero(bt), x.cst, bt) : Promote_Type(copy(x.cst), BETYPE_TY(bt));
  if (!cx) return nullptr;
  // Two minus signs cancel. For (x + 5) - (y - 3) both are set, so the constants are added to 8
  // and the result is (x - y) + 8.
  const bool y_minus = y.minus != node_sub;
  ND *c = combine(y_minus ? sub : add, cx, y.cst, bt);
  if (!c) return nullptr;
  ND *var;
  // A variable found only on the right of a subtraction needs its sign: 7 - (y + 2) becomes (0 -
  // y) + 5.
  if (x.var && y.var) var = F2(n.op, x.var, y.var);
  else if (x.var) var = copy(x.var);
  else var = node_sub ? F2(sub, Zero(bt), y.var) : copy(y.var);
  n.code = 6423242;
  return F2(add, var, c);
}

ND *factor_products(Node &n) {
  const ND *a = n.a, *b = n.b;
  if (!n.w32 || a->opcode != b->opcode || (a->opcode != OP_IMPY && a->opcode != OP_UMPY) || a->nkids != 2 ||
      b->nkids != 2)
    return nullptr;
  const int mpy = a->opcode;
  if (Xopt() > 1 && Gate(6390)) {
    // Each pair names the kid of a and the kid of b that may be the common factor; the other two
    // kids go into the inner node. For x * y - z * x the pair {0, 1} matches and gives x * (y -
    // z).
    static const int pairs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto &p : pairs)
      if (Same(&a->kids[p[0]], &b->kids[p[1]])) {
        n.code = 6403239;
        return F2(mpy, &a->kids[p[0]], F2(n.op, &a->kids[1 - p[0]], &b->kids[1 - p[1]]));
      }
  }
  const ND *c1 = &a->kids[1], *c2 = &b->kids[1];
  if (Is_Const(c1) && Is_Const(c2) && Value(c1).betype == Value(c2).betype) {
    TCON v1 = Value(c1), v2 = Value(c2);
    // Equal constant factors move outside, so x * 4 + y * 4 becomes (x + y) * 4. Both words are
    // compared, as the constants may be wider than one word.
    if (v1.value[0] == v2.value[0] && v1.value[1] == v2.value[1]) {
      n.code = 6411240;
      return F2(mpy, F2(n.op, &a->kids[0], &b->kids[0]), c1);
    }
    // With the same variable factor the constants are merged instead: x * 3 + x * 5 becomes x * 8.
    if (Same(&a->kids[0], &b->kids[0])) {
      if (ND *c = combine(n.op, c1, c2, Betype_Of(c1))) {
        n.code = 6416241;
        return F2(mpy, &a->kids[0], c);
      }
    }
  }
  return nullptr;
}

// What additions and subtractions share from the address rule on.
ND *add_sub_common(Node &n, bool add) {
  // Only integer nodes get here, since both callers finish their floating cases first. These rules
  // regroup operands, which would change the rounding of floating values.
  if (ND *r = address_step(n, add)) return r;
  // The controls query this rule asks for U4 constants is not named; it is
  // taken as answering no, which keeps the rule (the value is the same).
  if (n.w32 && n.b_whole && n.bv < 0 && n.bv != INT32_MIN) {
    // The negated constant must be positive in its own type (not so for
    // the most negative value of a narrow type).
    ND *c = Int_Const(-n.bv, n.bt.betype);
    int64_t back;
    // x + -5 becomes x - 5. The new constant is positive, so the rule cannot match its own result
    // and turn it back.
    if (Whole(c, &back) && back == -n.bv && Gate(6364)) {
      n.code = 6377237;
      return F2(opposite(n.op), n.a, c);
    }
  }
  // x - (-y) becomes x + y, and x + (-y) becomes x - y.
  if (n.b->opcode == OP_INEGATE && n.b->nkids == 1) {
    n.code = 6384238;
    return F2(opposite(n.op), n.a, &n.b->kids[0]);
  }
  if (ND *r = factor_products(n)) return r;
  if (n.w32)
    if (ND *r = reassociate(n)) return r;
  return nullptr;
}

ND *addition(Node &n) {
  const ND *a = n.a, *b = n.b;
  const int op = n.op;
  if (n.b_const && Targ_Is_Zero(n.bt) &&
      (is_int_add(op) || ((n.bt.betype == BETYPE_R4 || n.bt.betype == BETYPE_R8) && zero_operand_exact(n.bt, true)))) {
    n.code = op == OP_FADDSSS ? 5563178 : op == OP_FADDDDD ? 5505174 : 6330233;
    return copy(a);
  }
  if (is_fadd(op)) {
    // -x + y becomes y - x, which saves the negation.
    if (a->opcode == neg_of(op) && a->nkids == 1) {
      n.code = op == OP_FADDSSS ? 5565179 : 5508175;
      return F2(sub_of(op), b, &a->kids[0]);
    }
    // (x + c) + y becomes x + (c + y), so that c can merge with y when y is a constant.
    if (op == OP_FADDSSS && debug43() && a->opcode == OP_FADDSSS && a->nkids == 2 && Is_Const(&a->kids[1])) {
      n.code = 5570180;
      return F2(OP_FADDSSS, &a->kids[0], F2(OP_FADDSSS, &a->kids[1], b));
    }
    // Floating addition stops here, because the identities below hold only without rounding.
    return nullptr;
  }
  if (a->opcode == OP_INEGATE && a->nkids == 1) {
    n.code = 6337234;
    return F2(sub_of(op), b, &a->kids[0]);
  }
  for (int side = 0; side < 2; ++side) {
    const ND *y = side ? b : a, *d = side ? a : b;
    // y + (x - y) is x, with the difference on either side. y disappears from the result, so it
    // must be droppable.
    if (is_int_sub(d->opcode) && d->nkids == 2 && Droppable(y) && Same(y, &d->kids[1])) {
      n.code = 6351235;
      return copy(&d->kids[0]);
    }
  }
  return add_sub_common(n, true);
}

ND *zero_minus(Node &n) {
  // The type of the zero decides the form. Unsigned operands are converted to the signed type of
  // the same width, negated there and converted back, so the result keeps its unsigned type.
  const int bt = n.at.betype;
  const ND *x = n.b;
  n.code = 5765204;
  switch (bt) {
    case BETYPE_U2: n.code = 5730203; return F1(TO_TAS_L2, F1(OP_INEGATE, F1(TO_TAS_I2, x)));
    case BETYPE_U4: n.code = 5738203; return F1(TO_TAS_LOG, F1(OP_INEGATE, F1(TO_TAS_INT, x)));
    case BETYPE_U8: n.code = 5746300; return F1(TO_TAS_L8, F1(OP_INEGATE, F1(TO_TAS_I8, x)));
    case BETYPE_R4: return F1(OP_FNEGATESS, x);
    case BETYPE_R8: return F1(OP_FNEGATEDD, x);
    case BETYPE_R16: return F1(OP_FNEGATEQQ, x);
    default: return F1(OP_INEGATE, x);
  }
}

ND *subtraction(Node &n) {
  const ND *a = n.a, *b = n.b;
  const int op = n.op;
  const bool integer = is_int_sub(op);
  const int add = add_of(op), sub = sub_of(op);
  // A zero on the right leaves the left operand, and a zero on the left leaves a negation.
  // Floating zeros pass only with the sign that changes nothing.
  if (n.b_const && Targ_Is_Zero(n.bt) && (integer || zero_operand_exact(n.bt, false))) return n.code = 5715202, copy(a);
  if (n.a_const && Targ_Is_Zero(n.at) && (integer || zero_operand_exact(n.at, true))) return zero_minus(n);
  // Merges a constant on the left with one inside the right operand: 10 - (4 - x) becomes x + 6,
  // 10 - (x - 4) becomes (0 - x) + 14, and 10 - (x + 4) becomes (0 - x) + 6.
  if (n.a_whole && n.av != 0 && (integer || debug43()) && b->nkids == 2) {
    const int bt = node_betype(n);
    if (b->opcode == sub && Is_Const(&b->kids[0])) {
      if (ND *c = combine(sub, a, &b->kids[0], bt)) return n.code = 5783205, F2(add, &b->kids[1], c);
    } else if (b->opcode == sub && Is_Const(&b->kids[1])) {
      if (ND *c = combine(add, a, &b->kids[1], bt))
        return n.code = 5792206, F2(add, F2(sub, Zero(bt), &b->kids[0]), c);
    } else if (b->opcode == add && Is_Const(&b->kids[1])) {
      if (ND *c = combine(sub, a, &b->kids[1], bt))
        return n.code = 5805207, F2(add, F2(sub, Zero(bt), &b->kids[0]), c);
    }
  }
  // x * y - (x - z) * y becomes z * y: with x = 7, z = 2 and y = 3, 21 - 15 is 6, as is 2 * 3. One
  // pair of parentheses around the inner difference is looked through.
  if (op == OP_ISUB && a->opcode == OP_IMPY && b->opcode == OP_IMPY && a->nkids == 2 && b->nkids == 2) {
    const ND *inner = &b->kids[0];
    int code = 5816208;
    if (inner->opcode == TO_PAREN && inner->nkids == 1) {
      inner = &inner->kids[0];
      code = 5819209;
    }
    if (inner->opcode == OP_ISUB && inner->nkids == 2 && Same(&a->kids[0], &inner->kids[0]) &&
        Same(&a->kids[1], &b->kids[1]))
      return n.code = code, F2(OP_IMPY, &inner->kids[1], &a->kids[1]);
  }
  // Fold_Sub_Identity. A floating a - a is a NaN when a is infinite or a
  // NaN: zero only where the floating edge cases may be ignored.
  if (Same(a, b) && Droppable(a) && Droppable(b) &&
      (integer || (ctrl_num(CTRL_fltedge) > 1 && ctrl_num(CTRL_fastmath) > 0)))
    return n.code = 5823210, Zero(node_betype(n));
  if (integer) {
    const int bt = node_betype(n);
    auto any_add = [](const ND *t) { return is_int_add(t->opcode) && t->nkids == 2; };
    auto any_sub = [](const ND *t) { return is_int_sub(t->opcode) && t->nkids == 2; };
    // a cancels against its copy inside b: a - (a - y) is y, and a - (a + y) is 0 - y. Both copies
    // vanish, so a must be droppable.
    if (Droppable(a)) {
      if (any_sub(b) && Same(a, &b->kids[0])) return n.code = 5823210, copy(&b->kids[1]);
      if (any_add(b) && Same(a, &b->kids[0])) return n.code = 5823210, F2(sub, Zero(bt), &b->kids[1]);
      if (any_add(b) && Same(a, &b->kids[1])) return n.code = 5823210, F2(sub, Zero(bt), &b->kids[0]);
    }
    // The mirrored case: (b + y) - b is y, and (b - y) - b is 0 - y.
    if (Droppable(b)) {
      if (any_add(a) && Same(b, &a->kids[0])) return n.code = 5823210, copy(&a->kids[1]);
      if (any_add(a) && Same(b, &a->kids[1])) return n.code = 5823210, copy(&a->kids[0]);
      if (any_sub(a) && Same(b, &a->kids[0])) return n.code = 5823210, F2(sub, Zero(bt), &a->kids[1]);
    }
    return add_sub_common(n, false);
  }
  return nullptr;
}

// ---- multiplication ---------------------------------------------------------------------

bool product_fits(int op, const TCON &c1, const TCON &c2) {
  // 64-bit constants are accepted without a check. For narrower ones the product is formed in 64
  // bits and must fit in 32: 65536 * 65536 is refused for both signed and unsigned.
  if (BETYPE_Is_64(c1.betype) || BETYPE_Is_64(c2.betype)) return true;
  if (op == OP_IMPY) {
    int64_t p = (int64_t)(int32_t)c1.value[0] * (int64_t)(int32_t)c2.value[0];
    return p >= INT32_MIN && p <= INT32_MAX;
  }
  uint64_t p = (uint64_t)c1.value[0] * (uint64_t)c2.value[0];
  return p <= UINT32_MAX;
}

// The rotate-and-mask answers an I4; it is converted back to the type of
// the multiplication it replaces.
ND *rlinm(const ND *x, int k, int p, int w, int betype) {
  // The operand is a field of w bits starting p bits above the lowest one, to be moved to bit k.
  // For (x & 0xff) * 16, k = 4, p = 0 and w = 8 give rotation 4 and mask 20..27. The mask start
  // also shuts out bits that wrap round when the field moves right.
  int mb = k < p ? p - k : 0;
  if (32 - k - w > mb) mb = 32 - k - w;
  // k - p is negative when the field moves right, and the added 32 brings it into 0..31: k = 2, p
  // = 5 gives 29.
  ND *r = Make_Refolded_Node_4(OP_RLINM, x, Int_Const(((k - p) % 32 + 32) % 32, BETYPE_I4),
                               Int_Const(mb, BETYPE_I4), Int_Const(31 - k, BETYPE_I4));
  TY *want = BETYPE_TY(betype);
  return want && betype != BETYPE_I4 ? Promote_Type(r, want) : r;
}

ND *int_multiply(Node &n) {
  const ND *a = n.a, *b = n.b;
  const int op = n.op;
  const int bt = node_betype(n);
  if (n.b_whole) {
    if (n.bv == 1) return n.code = 5839211, copy(a);
    if (n.bv == -1) return n.code = 5842212, F1(OP_INEGATE, a);
    // The product is zero, but evaluating a may still matter, so a is passed to Keep_For_Effect
    // and not simply left out.
    if (n.bv == 0) return n.code = 5848213, Keep_For_Effect(a, Zero(bt));
    const int add = op == OP_IMPY ? OP_IADD : OP_UADD, sub = op == OP_IMPY ? OP_ISUB : OP_USUB;
    // (x + 3) * 4 becomes x * 4 + 12. The inner constant must have the operand type, and the
    // product of the constants must fit, or the new constant would be a wrapped value.
    if ((a->opcode == add || a->opcode == sub) && a->nkids == 2 && Is_Const(&a->kids[1]) &&
        Value(&a->kids[1]).betype == Betype_A(n) && product_fits(op, Value(&a->kids[1]), n.bt)) {
      if (ND *c = combine(op, &a->kids[1], b, Betype_A(n)))
        return n.code = 5860214, F2(a->opcode, F2(op, &a->kids[0], b), c);
    }
    // (x * 3) * 5 becomes x * 15, under the same limit on the product.
    if (a->opcode == op && a->nkids == 2 && Is_Const(&a->kids[1]) && product_fits(op, Value(&a->kids[1]), n.bt)) {
      if (ND *c = combine(op, &a->kids[1], b, bt)) return n.code = 5867215, F2(op, &a->kids[0], c);
    }
    int k = n.bv > 0 ? log2_exact((uint64_t)n.bv) : -1;
    int bits = BETYPE_Info(Betype_A(n)).size_bits;
    // x * 8 becomes x << 3. A shift count must stay below the width of the operand. From a
    // CTRL_mopt of 3 on, the multiplication goes on to the rules below.
    if (ctrl_num(CTRL_mopt) < 3 && k >= 0 && k < bits)
      return n.code = 5885216, F2(OP_ASHL, a, Int_Const(k, BETYPE_I4));
    if (n.w32 && k >= 0 && k <= 31) {
      if (a->opcode == OP_EXTU && a->nkids == 3) {
        int64_t p, w;
        if (Whole(&a->kids[1], &p) && Whole(&a->kids[2], &w) && p >= 0 && p <= 31 && w >= 0 && w <= 31)
          return n.code = 5890217, rlinm(&a->kids[0], k, (int)p, (int)w, bt);
      }
      if (a->opcode == OP_BAND && a->nkids == 2 && Is_Const(&a->kids[1])) {
        // A mask of low ones plus one is a power of two: 0xff + 1 is 256, so w = 8. Any other mask
        // gives -1 and is left alone.
        int w = log2_exact(unsigned_value(Value(&a->kids[1])) + 1);
        if (w >= 0 && w <= 31) return n.code = 5890217, rlinm(&a->kids[0], k, 0, w, bt);
      }
    }
  }
  // (x * c) * y becomes (x * y) * c. The constant moves outward, where a further constant factor
  // can merge with it.
  if (a->opcode == op && a->nkids == 2 && Is_Const(&a->kids[1]) && !n.b_const &&
      Value(&a->kids[1]).betype == bt)
    return n.code = 5904218, F2(op, F2(op, &a->kids[0], b), &a->kids[1]);
  if (a->opcode == OP_INEGATE && a->nkids == 1) {
    // The sign moves into the constant, so -x * 3 becomes x * -3; two negated operands simply
    // cancel.
    if (n.b_const)
      if (ND *c = negated(b)) return n.code = 5915219, F2(op, &a->kids[0], c);
    if (b->opcode == OP_INEGATE && b->nkids == 1) return n.code = 5917220, F2(op, &a->kids[0], &b->kids[0]);
  }
  return nullptr;
}

bool zero_product_allowed(const Node &n) {
  // x * 0.0 is a NaN for an infinite or NaN x and -0.0 for a negative one, so both controls must
  // permit ignoring that. x disappears as well and must be droppable.
  return Droppable(n.a) && ctrl_num(CTRL_fltedge) > 1 && ctrl_num(CTRL_fastmath) > 0;
}

// The floating multiplications SSS and DDD.
ND *float_multiply(Node &n) {
  const ND *a = n.a, *b = n.b;
  const int op = n.op;
  const bool sss = op == OP_FMPYSSS;
  const int neg = neg_of(op), add = add_of(op), sub = sub_of(op);
  if (is_float_value(n, 1.0)) return n.code = sss ? 5611184 : 5450163, copy(a);
  if (is_float_value(n, -1.0)) return n.code = sss ? 5613262 : 5453164, F1(neg, a);
  if (n.b_const && Targ_Is_Zero(n.bt) && zero_product_allowed(n))
    return n.code = sss ? 5616185 : 5457165, Zero(sss ? BETYPE_R4 : BETYPE_R8);
  // Two singles widened to double can be multiplied by the instruction that takes singles and
  // gives a double. The result is the same, since two 24-bit significands need at most 48 of the
  // 53 bits.
  if (!sss && Offers(OP_FMPYDSS) && a->opcode == OP_FSTOD && a->nkids == 1) {
    if (b->opcode == OP_FSTOD && b->nkids == 1)
      return n.code = 5463166, M2(OP_FMPYDSS, &a->kids[0], &b->kids[0]);
    // Narrowing works on a copy, because the rules below still need the constant at its own width.
    TCON c = n.bt;
    if (n.b_const && Tcon_Narrow_R8(&c)) return n.code = 5463166, M2(OP_FMPYDSS, &a->kids[0], Make_Const_Node(c));
  }
  if (debug43() && n.b_const) {
    if ((a->opcode == add || a->opcode == sub) && a->nkids == 2) {
      // A term is worth multiplying out only if the constant can merge into it: (x * 2.0 + 3.0) *
      // 4.0 becomes x * 8.0 + 12.0. With any other term, one multiplication would become two.
      auto scaled = [&](const ND *t) {
        return Is_Const(t) || (t->opcode == op && t->nkids == 2 && Is_Const(&t->kids[1]));
      };
      if (scaled(&a->kids[0]) && scaled(&a->kids[1]))
        return n.code = sss ? 5622186 : 5475168, F2(a->opcode, F2(op, &a->kids[0], b), F2(op, &a->kids[1], b));
    }
    if (a->opcode == op && a->nkids == 2 && Is_Const(&a->kids[1]))
      if (ND *c = combine(op, &a->kids[1], b, n.bt.betype))
        return n.code = sss ? 5626187 : 5480169, F2(op, &a->kids[0], c);
  }
  if (a->opcode == neg && a->nkids == 1) {
    if (b->opcode == neg && b->nkids == 1)
      return n.code = sss ? 5631188 : 5485170, F2(op, &a->kids[0], &b->kids[0]);
    const int leaf = sss ? TK_REAL_CONST : TK_DOUBLE_CONST;
    if (b->opcode == leaf && Float_Fold_Allowed(op))
      if (ND *c = negated(b)) return n.code = sss ? 5637189 : 5468167, F2(op, &a->kids[0], c);
    // With no constant to take the sign, it moves outside: -x * y becomes -(x * y). That is
    // refused where the rounding direction may be set, as is the mirrored rule below.
    if (!sign_moves_allowed(op)) return nullptr;
    return n.code = sss ? 5640190 : 5495172, F1(neg, F2(op, &a->kids[0], b));
  }
  if (b->opcode == neg && b->nkids == 1 && sign_moves_allowed(op)) return n.code = sss ? 5643191 : 5499173, F1(neg, F2(op, a, &b->kids[0]));
  return nullptr;
}

// ---- division and remainder ---------------------------------------------------------------

ND *int_divide(Node &n) {
  if (!n.b_whole) return nullptr;
  const ND *a = n.a;
  const int bt = node_betype(n);
  switch (n.op) {
    case OP_IDIV:
      // Only 1 and -1 are handled for signed division. A shift would not do for other powers of
      // two: it rounds -7 / 2 down to -4, where division gives -3.
      if (n.bv == 1) return n.code = 6028225, copy(a);
      if (n.bv == -1) return n.code = 6030226, F1(OP_INEGATE, a);
      return nullptr;
    case OP_IMOD:
      if (n.bv == 1 || n.bv == -1) return n.code = 6254230, Keep_For_Effect(a, Zero(bt));
      return nullptr;
    case OP_UDIV: {
      // The divisor is read as unsigned at its own width, so one with the top bit set still counts
      // as a power of two. Dividing by 8 becomes a logical shift by 3.
      uint64_t u = unsigned_value(n.bt);
      if (u == 1) return n.code = 5930223, copy(a);
      int k = log2_exact(u);
      if (k > 0) return n.code = 5934224, F2(OP_LSHR, a, Int_Const(k, BETYPE_I4));
      return nullptr;
    }
    case OP_UMOD: {
      uint64_t u = unsigned_value(n.bt);
      if (u == 1) return n.code = 6205228, Keep_For_Effect(a, Zero(bt));
      int k = log2_exact(u);
      if (k > 0) {
        // x % 8 becomes x & 7. If either operand is 64 bits wide, the mask must be too, or its
        // type would not match the operation.
        int mb = Is_64(a) || BETYPE_Is_64(n.bt.betype) ? (n.bt.betype == BETYPE_I8 ? BETYPE_I8 : BETYPE_U8)
                                                        : n.bt.betype;
        return n.code = 6218229, F2(OP_BAND, a, Int_Const((int64_t)(((uint64_t)1 << k) - 1), mb));
      }
      return nullptr;
    }
    default:
      return nullptr;
  }
}

ND *float_divide(Node &n) {
  if (!n.b_const) return nullptr;
  const bool single = n.op == OP_FDIVSSS || n.op == OP_RECIPSS;
  const bool recip = n.op == OP_RECIPSS || n.op == OP_RECIPDD;
  const int neg = single ? OP_FNEGATESS : OP_FNEGATEDD;
  const int mpy = single ? OP_FMPYSSS : OP_FMPYDDD;
  int one = single ? (recip ? 5595181 : 5576181) : (recip ? 5435160 : 5417160);
  // Dividing by 1.0 or -1.0 is exact, so these two cases come before the checks on the folding
  // level.
  if (is_float_value(n, 1.0)) return n.code = one, copy(n.a);
  if (is_float_value(n, -1.0)) return n.code = one + 3001, F1(neg, n.a);
  if (Targ_Is_Zero(n.bt) || Float_Fold_Level() <= 0) return nullptr;
  TCON r = n.bt;
  // The reciprocal of a power of two is exact, so x / 8.0 becomes x * 0.125 with the same result.
  bool exact = Tcon_Reciprocal_Pow2(&r) != 0;
  if (!exact) {
    // Any other reciprocal is itself rounded, and x * (1 / 3.0) may differ from x / 3.0 in the
    // last bit. That needs a CTRL_fltacc of at least 2.
    if (ctrl_num(CTRL_fltacc) < 2) return nullptr;
    int ok = 0;
    TCON unit = Host_To_Targ_Float(single ? BETYPE_R4 : BETYPE_R8, 1.0);
    r = Targ_Op(single ? OP_FDIVSSS : OP_FDIVDDD, unit, n.bt, &ok);
    if (!ok) return nullptr;
  }
  n.code = single ? (recip ? 5605183 : 5588183) : (recip ? 5444162 : 5428162);
  return F2(mpy, n.a, Make_Const_Node(r));
}

}  // namespace

// Chooses the rule group by opcode and returns the replacement, or null when nothing applies. A
// rule also sets n.code, which the caller reads for its trace only when a node comes back.
ND *Arith_Rules(Node &n) {
  switch (n.op) {
    case OP_INEGATE: case OP_FNEGATESS: case OP_FNEGATEDD:
      return negation(n);
    case OP_IABS: case OP_FABSSS: case OP_FABSDD: case OP_FNEG_ABSDD: case OP_FNEG_ABSSS:
      return absolute(n);
    default:
      break;
  }
  // The unary opcodes are done; all groups below read n.b without testing it.
  if (!n.b) return nullptr;
  switch (n.op) {
    case OP_IADD: case OP_UADD: case OP_FADDSSS: case OP_FADDDDD:
      return addition(n);
    case OP_ISUB: case OP_USUB: case OP_FSUBSSS: case OP_FSUBDDD:
      return subtraction(n);
    case OP_IMPY: case OP_UMPY:
      return int_multiply(n);
    case OP_FMPYSSS: case OP_FMPYDDD:
      return float_multiply(n);
    case OP_FMPYDSS:
      // The operands are singles and the result is a double, so even a multiplication by 1.0 must
      // leave the widening behind.
      if (is_float_value(n, 1.0)) return n.code = 5686198, F1(OP_FSTOD, n.a);
      if (n.b_const && Targ_Is_Zero(n.bt) && zero_product_allowed(n)) return n.code = 5689199, Zero(BETYPE_R8);
      return nullptr;
    case OP_IDIV: case OP_IMOD: case OP_UDIV: case OP_UMOD:
      return int_divide(n);
    case OP_FDIVSSS: case OP_FDIVDDD: case OP_RECIPSS: case OP_RECIPDD:
      return float_divide(n);
    default:
      return nullptr;
  }
}

}  // namespace fold
