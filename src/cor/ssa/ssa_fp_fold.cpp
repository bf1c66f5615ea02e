// Floating-point and VMX vector folding rules.
#include "cor/ssa/ssa_fp_fold.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_permutes.h"
#include "cor/ssa/ssa_vector_opts.h"
#include "pwr/cor/md/md.h"

namespace {

// Precision families: single, double, vector of four singles.
enum Prec { P_SINGLE, P_DOUBLE, P_VECTOR, P_COUNT };
enum Role { R_ADD, R_SUB, R_MPY, R_NEG, R_ABS, R_MADD, R_MSUB, R_NMADD, R_NMSUB, R_COUNT };
constexpr int family[R_COUNT][P_COUNT] = {
    {OP_FADDSSS, OP_FADDDDD, OP_VFADDSSS},
    {OP_FSUBSSS, OP_FSUBDDD, OP_VFSUBSSS},
    {OP_FMPYSSS, OP_FMPYDDD, OP_VFMPYSSS},
    {OP_FNEGATESS, OP_FNEGATEDD, OP_VFNEGATESS},
    {OP_FABSSS, OP_FABSDD, OP_VFABSSS},
    {OP_FMPY_ADDSSS, OP_FMPY_ADDDDD, OP_VFMPY_ADDSSS},
    {OP_FMPY_SUBSSS, OP_FMPY_SUBDDD, OP_VFMPY_SUBSSS},
    {OP_FNEGMPY_ADDSSS, OP_FNEGMPY_ADDDDD, OP_VFNEGMPY_ADDSSS},
    {OP_FNEGMPY_SUBSSS, OP_FNEGMPY_SUBDDD, OP_VFNEGMPY_SUBSSS},
};

bool role_of(int opcode, Role &role, Prec &prec) {
  for (int r = 0; r < R_COUNT; ++r)
    for (int p = 0; p < P_COUNT; ++p)
      if (family[r][p] == opcode) {
        role = (Role)r, prec = (Prec)p;
        return true;
      }
  return false;
}

// The fused and negated forms the code generator builds as one
// instruction (the vector unit has the multiply-add and the negative
// multiply-subtract only).
bool target_supports(Role r, Prec p) {
  if (p == P_VECTOR) return r == R_MADD || r == R_NMSUB || r == R_ADD || r == R_SUB || r == R_MPY || r == R_NEG;
  return r != R_COUNT;
}

int fusedmadd() { return Cur_PU_Fp_Contract_Off() ? 0 : ctrl_num(CTRL_fusedmadd); }

bool allowed(int n) { return optimisation_allowed(n) != 0; }
bool done(CNode *c, int n, int site) {
  optimisation_done(c, n, site);
  return true;
}

bool value_leaf(const CNode *n) {
  return n && n->kind == NODE_LIT && (n->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE);
}

// An fp constant: its value, and whether it is finite.
bool fp_constant(const CNode *n, double &v) {
  if (!n || n->kind != NODE_INS) return false;
  // A literal load may carry the read-only data base as its last kid.
  if ((n->opcode == OP_FLDLIT || n->opcode == OP_VLDLIT) && literal_value_kids(n) == 1 &&
      value_leaf(n->kids[0])) {
    if (n->opcode == OP_VLDLIT && n->tn->size != 16) return false;
    const uint32_t bits = (uint32_t)n->kids[0]->tn->value;
    float f;
    std::memcpy(&f, &bits, 4);
    v = f;
    return true;
  }
  if (n->opcode == OP_DLDLIT && literal_value_kids(n) == 2 && value_leaf(n->kids[0]) &&
      value_leaf(n->kids[1])) {
    const uint64_t bits = (uint64_t)(uint32_t)n->kids[0]->tn->value << 32 | (uint32_t)n->kids[1]->tn->value;
    std::memcpy(&v, &bits, 8);
    return true;
  }
  return false;
}
bool finite_constant(const CNode *n, double &v) { return fp_constant(n, v) && std::isfinite(v); }
bool is_constant(const CNode *n) {
  double v;
  return fp_constant(n, v);
}

// c rebuilt as the literal of v in its own precision.
void make_fp_literal(CNode *c, double v) {
  if (c->tn->size == 8) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    rebuild_node(c, OP_DLDLIT,
                 {leaf_node(Gen_Lit_TN((int32_t)(uint32_t)(bits >> 32), 4)), leaf_node(Gen_Lit_TN((int32_t)(uint32_t)bits, 4))});
    return;
  }
  const float f = (float)v;
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  rebuild_node(c, c->tn->size == 16 ? OP_VLDLIT : OP_FLDLIT, {leaf_node(Gen_Lit_TN((int32_t)bits, 4))});
}

bool same_shape(const CNode *c, const CNode *x) {
  return x && x->tn && x->tn->size == c->tn->size && ((x->tn->flags ^ c->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0;
}

// The single-precision result of an operation computed in double: for
// add, subtract, multiply and divide that is the correctly rounded float.
double in_precision(Prec p, double v) { return p == P_DOUBLE ? v : (double)(float)v; }

bool is_role(const CNode *n, Role r, Prec p) { return n && n->kind == NODE_INS && n->opcode == family[r][p]; }

// Whether multiply m may fuse into the add or subtract s: it disappears
// (every other user fuses it too), or -Xfusedmadd=2 with -Xfastmath.
bool may_fuse(const CNode *m, const CNode *s, Prec p) {
  if (!fusedmadd()) return false;
  if (fusedmadd() == 2 && ssa_fast_math()) return true;
  for (const CNode *u : m->users) {
    if (u == s) continue;
    if (!(is_role(u, R_ADD, p) || is_role(u, R_SUB, p)) || u->kids.size() != 2) return false;
    if (is_role(u, R_ADD, p)) {
      if (!target_supports(R_MADD, p)) return false;
      if (u->kids[0] != m && is_role(u->kids[0], R_MPY, p)) return false;
    } else if (!target_supports(u->kids[0] == m ? R_MSUB : R_NMSUB, p)) {
      return false;
    }
  }
  return true;
}

bool fusable_multiply(const CNode *m, const CNode *s, Prec p) {
  return is_role(m, R_MPY, p) && m->kids.size() == 2 && m->kids[0] && m->kids[1] && value_available_at(m->kids[0], s) &&
         value_available_at(m->kids[1], s) && may_fuse(m, s, p);
}

// Loop-invariant operands. A computation invariant in c's innermost loop
// is placed at the end of the loop's entry block: the one predecessor of
// the header from outside the loop, which leads only into it.
BB_Info *entry_pred_of(const CNode *c) {
  if (!c->bb || c->bb->index <= 0 || (size_t)c->bb->index >= ctxt.loops.innermost.size()) return nullptr;
  const int l = ctxt.loops.innermost[(size_t)c->bb->index];
  if (l < 0) return nullptr;
  const Loop_Info &loop = ctxt.loops.loops[(size_t)l];
  int outside = -1;
  for (int pred : ctxt.graph.preds[(size_t)loop.header]) {
    if (std::binary_search(loop.blocks.begin(), loop.blocks.end(), pred)) continue;
    if (outside >= 0) return nullptr;
    outside = pred;
  }
  if (outside <= 0 || ctxt.graph.succs[(size_t)outside].size() != 1) return nullptr;
  return &ctxt.blocks[(size_t)outside];
}

bool invariant_at(const CNode *x, BB_Info *pre) {
  if (!x || !pre) return false;
  if (x->kind == NODE_LIT) return (x->tn->flags & TN_LIT) != 0;
  if (x->kind != NODE_LIVE_IN && x->kind != NODE_INS && x->kind != NODE_PHI) return false;
  if (x->kind != NODE_LIVE_IN && !dominates(x->bb, pre)) return false;
  return value_available_at(x, pre->end);
}

// c = (a op0 b) op k1 with b and k1 invariant and the inner operation in
// the same loop: b op' k1 is computed before the loop and c becomes
// a op0 (b op' k1). (Reassociating floating operations rounds
// differently: -Xfastmath only.)
bool reassociate_invariant(CNode *c, Prec p, CNode *k0, CNode *k1, Role inner_a, Role inner_b, bool flip, int n) {
  if (!ssa_fast_math() || !k0 || k0->kind != NODE_INS || k0->bb != c->bb || k0->kids.size() != 2) return false;
  const bool same_loop = ctxt.loops.innermost[(size_t)k0->bb->index] == ctxt.loops.innermost[(size_t)c->bb->index];
  if (!same_loop || !(is_role(k0, inner_a, p) || is_role(k0, inner_b, p))) return false;
  BB_Info *pre = entry_pred_of(c);
  CNode *a = k0->kids[0], *b = k0->kids[1];
  if (!pre || invariant_at(k0, pre) || !invariant_at(k1, pre) || !invariant_at(b, pre) || !a ||
      !value_available_at(a, c) || !allowed(n))
    return false;
  // For an add: (a + b) + k1 = a + (b + k1), (a - b) + k1 = a - (b - k1);
  // for a subtract the outer operation flips; for a multiply both multiply.
  const bool inner_is_a = is_role(k0, inner_a, p);
  const int outer = family[flip ? (inner_is_a ? inner_b : inner_a) : (inner_is_a ? inner_a : inner_b)][p];
  done(c, n, __LINE__);
  CNode *h = new_value_node(c, outer, {b, k1}, pre);
  rebuild_node(c, k0->opcode, {a, h});
  return true;
}

// c becomes the fused form of multiply m and `other` (from round 2 on).
bool fuse(CNode *c, Prec p, int n, Role form, CNode *m, CNode *other) {
  if (!target_supports(form, p) || !fusable_multiply(m, c, p) || !allowed(n) || !delay_until_round(2)) return false;
  done(c, n, __LINE__);
  rebuild_node(c, family[form][p], {m->kids[0], m->kids[1], other});
  return true;
}

// c = other - m: the negative multiply-subtract -(a*b - other) is that
// difference but for its sign at an exact zero (-0.0 where other - a*b is
// +0.0), so unless the sign of zero may be ignored c becomes
// (-a)*b + other, a negation and a multiply-add.
bool fuse_subtracted(CNode *c, Prec p, CNode *m, CNode *other) {
  if (ssa_fast_math()) return fuse(c, p, 251, R_NMSUB, m, other);
  if (!target_supports(R_MADD, p) || !target_supports(R_NEG, p) || !fusable_multiply(m, c, p) || !allowed(249) ||
      !delay_until_round(2))
    return false;
  done(c, 249, __LINE__);
  CNode *negated = new_value_node(c, family[R_NEG][p], {m->kids[0]});
  rebuild_node(c, family[R_MADD][p], {negated, m->kids[1], other});
  return true;
}

// c = top + other where top ends a chain of multiply-adds, each the
// only user of the one before, down to x = a*b + d with d a multiply
// that may fuse: x takes other in place of d and c becomes d's multiply
// added to top. (Reassociation: -Xfastmath with -Xfusedmadd.)
bool fuse_into_chain(CNode *c, Prec p, CNode *top, CNode *other) {
  if (!ssa_fast_math() || !fusedmadd() || !is_role(top, R_MADD, p)) return false;
  CNode *x = top, *d = nullptr;
  for (int steps = 0; steps < 64 && x->users.size() == 1 && x->kids.size() == 3; ++steps) {
    CNode *next = x->kids[2];
    if (is_role(next, R_MPY, p) && fusable_multiply(next, x, p)) {
      d = next;
      break;
    }
    if (!is_role(next, R_MADD, p)) break;
    x = next;
  }
  if (!d || !value_available_at(other, x) || !value_available_at(d->kids[0], c) ||
      !value_available_at(d->kids[1], c) || !allowed(405) || !delay_until_round(2))
    return false;
  done(c, 405, __LINE__);
  rebuild_node(x, family[R_MADD][p], {x->kids[0], x->kids[1], other});
  rebuild_node(c, family[R_MADD][p], {d->kids[0], d->kids[1], top});
  return true;
}

bool fold_add(CNode *c, Prec p, CNode *k0, CNode *k1) {
  double a, b;
  if (ssa_fast_math()) {
    if (finite_constant(k0, a) && finite_constant(k1, b) && std::isfinite(in_precision(p, a + b)) && allowed(146))
      return done(c, 146, __LINE__), make_fp_literal(c, in_precision(p, a + b)), true;
    if (fp_constant(k1, b) && b == 0 && !is_constant(k0) && same_shape(c, k0) && allowed(339))
      return done(c, 339, __LINE__), rebuild_node(c, OP_COPY, {k0}), true;
    if (fp_constant(k0, a) && a == 0 && !is_constant(k1) && same_shape(c, k1) && allowed(339))
      return done(c, 339, __LINE__), rebuild_node(c, OP_COPY, {k1}), true;
  }
  if (BB_Info *pre = entry_pred_of(c))
    if (invariant_at(k0, pre) && !invariant_at(k1, pre) && allowed(297))
      return done(c, 297, __LINE__), rebuild_node(c, c->opcode, {k1, k0}), true;
  if (p != P_VECTOR && reassociate_invariant(c, p, k0, k1, R_ADD, R_SUB, false, 295)) return true;
  return fuse(c, p, 249, R_MADD, k0, k1) || fuse(c, p, 249, R_MADD, k1, k0) || fuse_into_chain(c, p, k0, k1) ||
         fuse_into_chain(c, p, k1, k0);
}

bool fold_sub(CNode *c, Prec p, CNode *k0, CNode *k1) {
  double a, b;
  if (ssa_fast_math()) {
    if (finite_constant(k0, a) && finite_constant(k1, b) && std::isfinite(in_precision(p, a - b)) && allowed(147))
      return done(c, 147, __LINE__), make_fp_literal(c, in_precision(p, a - b)), true;
    if (fp_constant(k1, b) && b == 0 && !is_constant(k0) && same_shape(c, k0) && allowed(270))
      return done(c, 270, __LINE__), rebuild_node(c, OP_COPY, {k0}), true;
    if (fp_constant(k0, a) && a == 0 && !is_constant(k1) && target_supports(R_NEG, p) && allowed(338))
      return done(c, 338, __LINE__), rebuild_node(c, family[R_NEG][p], {k1}), true;
  }
  if (p != P_VECTOR && reassociate_invariant(c, p, k0, k1, R_ADD, R_SUB, true, 296)) return true;
  return fuse(c, p, 250, R_MSUB, k0, k1) || fuse_subtracted(c, p, k1, k0);
}

bool fold_mpy(CNode *c, Prec p, CNode *k0, CNode *k1) {
  if (!ssa_fast_math()) return false;
  double a, b;
  if (finite_constant(k0, a) && finite_constant(k1, b) && std::isfinite(in_precision(p, a * b)) && allowed(148))
    return done(c, 148, __LINE__), make_fp_literal(c, in_precision(p, a * b)), true;
  for (int side = 0; side < 2; ++side) {
    CNode *k = side ? k1 : k0, *x = side ? k0 : k1;
    if (!fp_constant(k, a) || is_constant(x)) continue;
    if (a == 1 && same_shape(c, x) && allowed(149)) return done(c, 149, __LINE__), rebuild_node(c, OP_COPY, {x}), true;
    if (a == 0 && allowed(337)) return done(c, 337, __LINE__), make_fp_literal(c, 0.0), true;
  }
  for (int side = 0; side < 2; ++side) {
    // -x * y is -(x * y): the negation may then fuse.
    CNode *neg = side ? k1 : k0, *y = side ? k0 : k1;
    if (!is_role(neg, R_NEG, p) || neg->kids.size() != 1 || !neg->kids[0] || !value_available_at(neg->kids[0], c) ||
        !allowed(288))
      continue;
    done(c, 288, __LINE__);
    CNode *m = new_value_node(c, c->opcode, {neg->kids[0], y});
    rebuild_node(c, family[R_NEG][p], {m});
    return true;
  }
  if (BB_Info *pre = entry_pred_of(c))
    if (invariant_at(k0, pre) && !invariant_at(k1, pre) && allowed(299))
      return done(c, 299, __LINE__), rebuild_node(c, c->opcode, {k1, k0}), true;
  return p != P_VECTOR && reassociate_invariant(c, p, k0, k1, R_MPY, R_MPY, false, 298);
}

// x / d with d invariant in the loop: 1 / d once before the loop, then a
// multiply.
bool divide_by_invariant(CNode *c, Prec p, CNode *k0, CNode *k1) {
  BB_Info *pre = entry_pred_of(c);
  if (!pre || is_constant(k1) || !invariant_at(k1, pre) || invariant_at(k0, pre) || !allowed(294)) return false;
  done(c, 294, __LINE__);
  CNode *one = new_value_node(c, OP_FLDLIT, {leaf_node(Gen_Lit_TN(0, 4))}, pre);
  make_fp_literal(one, 1.0);
  CNode *r = new_value_node(c, c->opcode, {one, k1}, pre);
  rebuild_node(c, family[R_MPY][p], {k0, r});
  return true;
}

// 1.0 / sqrtf(x) as the reciprocal square root estimate refined by
// Newton-Raphson steps, -Xsqrtstages of them (3 unless set):
// y += y/2 * (1 - x*y*y) each, as a multiply-add on 1 - (x*y)*y.
bool rsqrt_estimate_and_refine(CNode *c, CNode *x) {
  done(c, 144, __LINE__);
  CNode *y = new_value_node(c, OP_RSQRTESS, {x});
  CNode *h = new_value_node(c, OP_FLDLIT, {leaf_node(Gen_Lit_TN(0, 4))});
  make_fp_literal(h, 0.5);
  CNode *o = new_value_node(c, OP_FLDLIT, {leaf_node(Gen_Lit_TN(0, 4))});
  make_fp_literal(o, 1.0);
  const int stages = ctrl_value_for_pu(CTRL_sqrtstages, 3, 3, 3, 3, 3, 3);
  for (int i = 0; i < stages; ++i) {
    CNode *t = new_value_node(c, OP_FMPYSSS, {x, y});
    CNode *u = new_value_node(c, OP_FMPYSSS, {h, y});
    CNode *e = new_value_node(c, OP_FNEGMPY_SUBSSS, {t, y, o});
    y = new_value_node(c, OP_FMPY_ADDSSS, {e, u, y});
  }
  rebuild_node(c, OP_COPY, {y});
  return true;
}

bool fold_div(CNode *c, Prec p, CNode *k0, CNode *k1) {
  double b;
  if (!ssa_fast_math() || p == P_VECTOR) return false;
  double one;
  if (p == P_SINGLE && fp_constant(k0, one) && one == 1.0 && k1->kind == NODE_INS && k1->opcode == OP_FSQRTSS &&
      k1->kids.size() == 1 && k1->kids[0] && same_shape(c, k1->kids[0]) && value_available_at(k1->kids[0], c) &&
      Op_Desc_Valid(OP_RSQRTESS) && allowed(144))
    return rsqrt_estimate_and_refine(c, k1->kids[0]);
  if (!finite_constant(k1, b) || b == 0) return divide_by_invariant(c, p, k0, k1);
  const double r = in_precision(p, 1.0 / b);
  if (!std::isfinite(r) || !allowed(143)) return false;
  done(c, 143, __LINE__);
  // The reciprocal as a literal of its own before c.
  CNode *l = new_value_node(c, OP_FLDLIT, {leaf_node(Gen_Lit_TN(0, 4))});
  make_fp_literal(l, r);
  rebuild_node(c, family[R_MPY][p], {k0, l});
  return true;
}

bool fold_neg(CNode *c, Prec p, CNode *k0) {
  double a;
  if (ssa_fast_math() && fp_constant(k0, a) && p != P_VECTOR && allowed(343))
    return done(c, 343, __LINE__), make_fp_literal(c, -a), true;
  if (!k0 || k0->kind != NODE_INS || k0->kids.size() != 3) return false;
  for (CNode *k : k0->kids)
    if (!k || !value_available_at(k, c)) return false;
  struct Pair {
    Role from, to;
    int n;
  };
  static const Pair pairs[] = {{R_MADD, R_NMADD, 352}, {R_MSUB, R_NMSUB, 251}, {R_NMADD, R_MADD, 365}, {R_NMSUB, R_MSUB, 366}};
  for (const Pair &q : pairs)
    if (is_role(k0, q.from, p) && target_supports(q.to, p) && allowed(q.n)) {
      done(c, q.n, __LINE__);
      rebuild_node(c, family[q.to][p], {k0->kids[0], k0->kids[1], k0->kids[2]});
      return true;
    }
  return false;
}

bool fold_conversion(CNode *c, CNode *k0) {
  double a;
  if (ssa_fast_math() && fp_constant(k0, a) && allowed(344)) return done(c, 344, __LINE__), make_fp_literal(c, a), true;
  // c(inverse(c(z))) is c(z): float to double and back is exact.
  const int inverse = c->opcode == OP_FSTOD ? OP_FDTOS : OP_FSTOD;
  if (!k0 || k0->kind != NODE_INS || k0->opcode != inverse || k0->kids.size() != 1) return false;
  CNode *y = k0->kids[0];
  if (!y || y->kind != NODE_INS || y->opcode != c->opcode || !same_shape(c, y) || !value_available_at(y, c)) return false;
  if (!allowed(307)) return false;
  done(c, 307, __LINE__);
  rebuild_node(c, OP_COPY, {y});
  return true;
}

// Vector constant folding (under -Xfastmath): word by word.
bool fold_vector_constants(CNode *c) {
  if (!ssa_fast_math() || c->tn->size != 16 || c->kids.empty() || c->kids.size() > 3) return false;
  Vec_Bytes in[3];
  uint32_t w[3][4];
  for (size_t k = 0; k < c->kids.size(); ++k) {
    if (!node_vector_bytes(c->kids[k], in[k])) return false;
    for (int i = 0; i < 4; ++i)
      w[k][i] = (uint32_t)in[k][(size_t)(4 * i)] << 24 | (uint32_t)in[k][(size_t)(4 * i + 1)] << 16 |
                (uint32_t)in[k][(size_t)(4 * i + 2)] << 8 | in[k][(size_t)(4 * i + 3)];
  }
  auto f = [](uint32_t x) {
    float v;
    std::memcpy(&v, &x, 4);
    return (double)v;
  };
  auto bits = [](double v) {
    const float x = (float)v;
    uint32_t b;
    std::memcpy(&b, &x, 4);
    return b;
  };
  // A float to integer conversion saturates as the vector unit does (NaN
  // gives 0).
  auto sat = [](double v, double lo, double hi) -> int64_t {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    return (int64_t)(v < lo ? lo : v > hi ? hi : v);
  };
  const size_t n = c->kids.size();
  uint32_t r[4];
  for (int i = 0; i < 4; ++i) {
    const uint32_t A = w[0][i], B = n > 1 ? w[1][i] : 0, D = n > 2 ? w[2][i] : 0;
    const int32_t sA = (int32_t)A, sB = (int32_t)B;
    switch (n * 1000 + (size_t)c->opcode) {
      case 2000 + OP_VFADDSSS: r[i] = bits(f(A) + f(B)); break;
      case 2000 + OP_VFSUBSSS: r[i] = bits(f(A) - f(B)); break;
      case 2000 + OP_VFMPYSSS: r[i] = bits(f(A) * f(B)); break;
      case 2000 + OP_VFLTSS: r[i] = f(A) < f(B) ? ~0u : 0; break;
      case 2000 + OP_VFGTSS: r[i] = f(A) > f(B) ? ~0u : 0; break;
      case 2000 + OP_VFLESS: r[i] = f(A) <= f(B) ? ~0u : 0; break;
      case 2000 + OP_VFGESS: r[i] = f(A) >= f(B) ? ~0u : 0; break;
      case 2000 + OP_VFEQSS: r[i] = f(A) == f(B) ? ~0u : 0; break;
      case 2000 + OP_VFNESS: r[i] = f(A) != f(B) ? ~0u : 0; break;
      case 2000 + OP_VBNOR: r[i] = ~(A | B); break;
      case 2000 + OP_VBAND: r[i] = A & B; break;
      case 2000 + OP_VBOR: r[i] = A | B; break;
      case 2000 + OP_VBANDN: r[i] = A & ~B; break;
      case 2000 + OP_VBORN: r[i] = A | ~B; break;
      case 2000 + OP_VBXOR: r[i] = A ^ B; break;
      case 2000 + OP_VLSHR: r[i] = A >> (B % 32); break;
      case 2000 + OP_VASHR: r[i] = (uint32_t)(sA >> (B % 32)); break;
      case 2000 + OP_VLSHL: case 2000 + OP_VASHL: r[i] = A << (B % 32); break;
      case 2000 + OP_VUADD: case 2000 + OP_VIADD: r[i] = A + B; break;
      case 2000 + OP_VUSUB: case 2000 + OP_VISUB: r[i] = A - B; break;
      case 2000 + OP_VILT: r[i] = sA < sB ? ~0u : 0; break;
      case 2000 + OP_VIGT: r[i] = sA > sB ? ~0u : 0; break;
      case 2000 + OP_VILE: r[i] = sA <= sB ? ~0u : 0; break;
      case 2000 + OP_VIGE: r[i] = sA >= sB ? ~0u : 0; break;
      case 2000 + OP_VIEQ: r[i] = A == B ? ~0u : 0; break;
      case 2000 + OP_VINE: r[i] = A != B ? ~0u : 0; break;
      case 2000 + OP_VULT: r[i] = A < B ? ~0u : 0; break;
      case 2000 + OP_VUGT: r[i] = A > B ? ~0u : 0; break;
      case 2000 + OP_VULE: r[i] = A <= B ? ~0u : 0; break;
      case 2000 + OP_VUGE: r[i] = A >= B ? ~0u : 0; break;
      case 2000 + OP_VUADD1: case 2000 + OP_VUSUB1: case 2000 + OP_VUADD2: case 2000 + OP_VUSUB2: {
        const bool bytes = c->opcode == OP_VUADD1 || c->opcode == OP_VUSUB1;
        const bool sub = c->opcode == OP_VUSUB1 || c->opcode == OP_VUSUB2;
        const int width = bytes ? 8 : 16;
        const uint32_t mask = bytes ? 0xffu : 0xffffu;
        uint32_t out = 0;
        for (int s = 0; s < 32; s += width) {
          const uint32_t x = A >> s & mask, y = B >> s & mask;
          out |= ((sub ? x - y : x + y) & mask) << s;
        }
        r[i] = out;
        break;
      }
      case 3000 + OP_VSEL: r[i] = (D & B) | (~D & A); break;
      case 1000 + OP_VFNEGATESS: r[i] = A ^ 0x80000000u; break;
      case 1000 + OP_VFABSSS: r[i] = A & 0x7fffffffu; break;
      case 1000 + OP_VBNOT: r[i] = ~A; break;
      case 1000 + OP_VFLOATSS: r[i] = bits((double)sA); break;
      case 1000 + OP_VFLOATSUS: r[i] = bits((double)A); break;
      case 1000 + OP_VTRUNCSS: r[i] = (uint32_t)sat(f(A), -2147483648.0, 2147483647.0); break;
      case 1000 + OP_VTRUNCUSS: r[i] = (uint32_t)sat(f(A), 0.0, 4294967295.0); break;
      default: return false;
    }
  }
  if (!allowed(336)) return false;
  Vec_Bytes out;
  for (int i = 0; i < 16; ++i) out[(size_t)i] = (uint8_t)(r[i / 4] >> (24 - 8 * (i % 4)));
  done(c, 336, __LINE__);
  rebuild_node(c, OP_VLDLIT, {leaf_node(vector_literal_tn(out))});
  return true;
}


// The word every lane of a vector constant holds, when they agree.
bool splat_word_of(const CNode *n, uint32_t &word) {
  Vec_Bytes b;
  if (!node_vector_bytes(n, b)) return false;
  for (int i = 4; i < 16; ++i)
    if (b[(size_t)i] != b[(size_t)(i % 4)]) return false;
  word = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
  return true;
}

bool fold_vector(CNode *c) {
  CNode *k0 = c->kids.empty() ? nullptr : c->kids[0];
  CNode *k1 = c->kids.size() > 1 ? c->kids[1] : nullptr;
  uint32_t word;
  if (c->opcode == OP_VBXOR && c->kids.size() == 2) {
    // x ^ -0.0 in every lane is the negation.
    for (int side = 0; side < 2; ++side) {
      CNode *k = side ? k0 : k1, *x = side ? k1 : k0;
      if (splat_word_of(k, word) && word == 0x80000000u && !splat_word_of(x, word) && allowed(364))
        return done(c, 364, __LINE__), rebuild_node(c, OP_VFNEGATESS, {x}), true;
    }
  }
  if (c->opcode == OP_VASHR && c->kids.size() == 2 && k0 && k0->kind == NODE_INS && k0->opcode == OP_VLSHL &&
      k0->kids.size() == 2 && k0->kids[1] == k1) {
    // (x >>> s << s) >> s keeps the sign of x >> s: the shifts cancel.
    CNode *inner = k0->kids[0];
    if (inner && inner->kind == NODE_INS && inner->opcode == OP_VLSHR && inner->kids.size() == 2 && inner->kids[1] == k1 &&
        inner->kids[0] && value_available_at(inner->kids[0], c) && allowed(90))
      return done(c, 90, __LINE__), rebuild_node(c, OP_VASHR, {inner->kids[0], k1}), true;
  }
  if (c->opcode == OP_VLDLIT && literal_value_kids(c) == 1 && k0 && !value_leaf(k0) && splat_word_of(c, word) && allowed(363))
    return done(c, 363, __LINE__), rebuild_node(c, OP_VLDLIT, {leaf_node(Gen_Lit_TN((int32_t)word, 4))}), true;
  return fold_vector_constants(c);
}

// A pack stores the low word of each element: extensions of a word to
// the full register change nothing there.
CNode *packed_word(CNode *e) {
  for (int steps = 0; steps < 8 && e && e->kind == NODE_INS && e->kids.size() == 1 && e->tn && e->tn->size == 4; ++steps) {
    switch (e->opcode) {
      case OP_SEXT48: case OP_ZEXT48: case OP_COPY4S: case OP_COPY4Z: case OP_COPY: break;
      default: return e;
    }
    CNode *k = e->kids[0];
    if (!k || !k->tn || k->tn->size != 4) return e;
    e = k;
  }
  return e;
}

// Element k of a word pack in every word of a vector: a constant splat,
// or the word of the vector an element read takes. Null when the element
// is neither.
CNode *element_as_splat(CNode *c, CNode *e) {
  int32_t v;
  e = packed_word(e);
  if (e && e->kind == NODE_INS && e->opcode == OP_ILDLIT && e->kids.size() == 1 && value_leaf(e->kids[0])) e = e->kids[0];
  if (value_leaf(e)) return new_value_node(c, OP_VLDLIT, {leaf_node(Gen_Lit_TN(v = e->tn->value, 4))});
  if (!e || e->kind != NODE_INS || e->opcode != OP_VECTORTOSCALAR || e->kids.size() != 3 || !value_leaf(e->kids[1]) ||
      e->kids[1]->tn->value != 4 || !value_leaf(e->kids[2]))
    return nullptr;
  CNode *vec = e->kids[0];
  const int lane = e->kids[2]->tn->value;
  if (!vec || !vec->tn || vec->tn->size != 16 || lane < 0 || lane > 3 || !value_available_at(vec, c)) return nullptr;
  return new_value_node(c, OP_VPERM, {vec, vec, leaf_node(vector_literal_tn(splat_control(4, lane)))});
}

// A pack of words that are constants or words read from vectors, built
// in vector registers (no trip through memory): word j is element
// min(j, u - 1), as the code generator packs them.
bool pack_in_vector_registers(CNode *c, size_t u) {
  for (size_t i = 0; i < u; ++i) {
    CNode *e = packed_word(c->kids[i]);
    const bool constant = value_leaf(e) || (e && e->kind == NODE_INS && e->opcode == OP_ILDLIT && e->kids.size() == 1 &&
                                            value_leaf(e->kids[0]));
    if (!constant && !(e && e->kind == NODE_INS && e->opcode == OP_VECTORTOSCALAR && e->kids.size() == 3 &&
                       value_leaf(e->kids[1]) && e->kids[1]->tn->value == 4 && value_leaf(e->kids[2]) &&
                       e->kids[2]->tn->value >= 0 && e->kids[2]->tn->value <= 3 && e->kids[0] && e->kids[0]->tn &&
                       e->kids[0]->tn->size == 16 && value_available_at(e->kids[0], c)))
      return false;
  }
  if (!allowed(155) || !delay_until_round(3)) return false;
  done(c, 155, __LINE__);
  CNode *w[4];
  for (size_t j = 0; j < 4; ++j) w[j] = j < u ? element_as_splat(c, c->kids[j]) : w[u - 1];
  // Each splat holds its word in every lane: word j from w[j].
  Vec_Bytes pair{}, halves{};
  for (int i = 0; i < 16; ++i) {
    pair[(size_t)i] = (uint8_t)(i % 4 + (i / 4 % 2 ? 16 : 0));
    halves[(size_t)i] = (uint8_t)(i < 8 ? i : i + 8);
  }
  CNode *low = w[0] == w[1] ? w[0] : new_value_node(c, OP_VPERM, {w[0], w[1], leaf_node(vector_literal_tn(pair))});
  CNode *high = w[2] == w[3] ? w[2] : new_value_node(c, OP_VPERM, {w[2], w[3], leaf_node(vector_literal_tn(pair))});
  rebuild_node(c, OP_VPERM, {low, high, leaf_node(vector_literal_tn(halves))});
  return true;
}

// OP_SCALARTOVECTOR(e1 .. eu, es) and OP_VECTORTOSCALAR(v, es, i).
bool fold_scalar_vector(CNode *c) {
  const size_t count = c->kids.size();
  if (c->opcode == OP_SCALARTOVECTOR && c->tn->size == 16 && count >= 2 && value_leaf(c->kids[count - 1])) {
    const int es = c->kids[count - 1]->tn->value;
    const size_t u = count - 1;
    CNode *k0 = c->kids[0];
    if (u == 1 && k0 && k0->kind == NODE_INS && k0->opcode == OP_VECTORTOSCALAR && k0->kids.size() == 3 &&
        value_leaf(k0->kids[1]) && k0->kids[1]->tn->value == es && value_leaf(k0->kids[2]) && k0->kids[0] &&
        k0->kids[0]->tn && k0->kids[0]->tn->size == 16 && value_available_at(k0->kids[0], c) &&
        (es == 1 || es == 2 || es == 4) && k0->kids[2]->tn->value >= 0 && k0->kids[2]->tn->value < 16 / es &&
        allowed(323)) {
      CNode *v = k0->kids[0];
      done(c, 323, __LINE__);
      rebuild_node(c, OP_VPERM, {v, v, leaf_node(vector_literal_tn(splat_control(es, k0->kids[2]->tn->value)))});
      return true;
    }
    if (u == 1 && value_leaf(k0) && (es == 1 || es == 2 || es == 4) && allowed(335)) {
      const uint32_t v = (uint32_t)k0->tn->value;
      const uint32_t w = es == 1 ? (v & 0xff) * 0x01010101u : es == 2 ? (v & 0xffff) * 0x00010001u : v;
      done(c, 335, __LINE__);
      rebuild_node(c, OP_VLDLIT, {leaf_node(Gen_Lit_TN((int32_t)w, 4))});
      return true;
    }
    Vec_Bytes bytes;
    if (u >= 2 && es == 4 && node_vector_bytes(c, bytes) && allowed(154)) {
      done(c, 154, __LINE__);
      rebuild_node(c, OP_VLDLIT, {leaf_node(vector_literal_tn(bytes))});
      return true;
    }
    return u >= 2 && u <= 4 && es == 4 && pack_in_vector_registers(c, u);
  }
  if (c->opcode != OP_VECTORTOSCALAR || count != 3 || !value_leaf(c->kids[1]) || !value_leaf(c->kids[2])) return false;
  const int es = c->kids[1]->tn->value, i = c->kids[2]->tn->value;
  if ((es != 1 && es != 2 && es != 4) || c->tn->size != 4 || i < 0 || i >= 16 / es) return false;
  CNode *v = c->kids[0];
  const bool fl = (c->tn->flags & TN_FLOAT) != 0;
  // The element's TN may carry the vector mark of the value it came from
  // (the code generator drops it when it expands the extraction): a
  // scalar in its place must not.
  auto scalar_result = [&] { c->tn->flags &= ~TN_VECTOR; };
  auto literal = [&](uint32_t x) {
    if (fl) rebuild_node(c, OP_FLDLIT, {leaf_node(Gen_Lit_TN((int32_t)x, 4))});
    else rebuild_node(c, OP_ILDLIT, {leaf_node(Gen_Lit_TN((int32_t)x, 4))});
  };
  Vec_Bytes b;
  if (node_vector_bytes(v, b) && allowed(311)) {
    uint32_t x = 0;
    for (int k = 0; k < es; ++k) x = x << 8 | b[(size_t)(i * es + k)];
    done(c, 311, __LINE__);
    scalar_result();
    literal(x);
    return true;
  }
  if (!v || v->kind != NODE_INS || v->opcode != OP_SCALARTOVECTOR || v->kids.size() < 2 ||
      !value_leaf(v->kids.back()) || v->kids.back()->tn->value != es)
    return false;
  const size_t u = v->kids.size() - 1;
  if (u == 1) {
    // One element: where the code generator spreads it over every lane.
    CNode *e = v->kids[0];
    if (!e || !e->tn || e->tn->size != 4 || ((e->tn->flags ^ c->tn->flags) & TN_FLOAT) || (e->tn->flags & TN_VECTOR) ||
        es != 4 || !value_available_at(e, c) || !allowed(348))
      return false;
    done(c, 348, __LINE__);
    scalar_result();
    rebuild_node(c, OP_COPY, {e});
    return true;
  }
  return false;
}

}  // namespace

bool fold_fp_vector_instruction(CNode *c) {
  if (c->kind != NODE_INS || (c->flags & NF_VOLATILE) || !c->tn || !tn_followed(c->tn) || !c->insch) return false;
  if (c->opcode == OP_SCALARTOVECTOR || c->opcode == OP_VECTORTOSCALAR) return fold_scalar_vector(c);
  Role role;
  Prec prec;
  CNode *k0 = c->kids.empty() ? nullptr : c->kids[0];
  CNode *k1 = c->kids.size() > 1 ? c->kids[1] : nullptr;
  if (role_of(c->opcode, role, prec)) {
    bool changed = false;
    switch (role) {
      case R_ADD: changed = k0 && k1 && c->kids.size() == 2 && fold_add(c, prec, k0, k1); break;
      case R_SUB: changed = k0 && k1 && c->kids.size() == 2 && fold_sub(c, prec, k0, k1); break;
      case R_MPY: changed = k0 && k1 && c->kids.size() == 2 && fold_mpy(c, prec, k0, k1); break;
      case R_NEG: changed = c->kids.size() == 1 && fold_neg(c, prec, k0); break;
      case R_ABS: {
        double a;
        if (prec != P_VECTOR && ssa_fast_math() && c->kids.size() == 1 && fp_constant(k0, a) && allowed(342)) {
          done(c, 342, __LINE__);
          make_fp_literal(c, std::fabs(a));
          changed = true;
        }
        break;
      }
      default: break;
    }
    if (changed || prec != P_VECTOR) return changed;
  }
  if ((c->opcode == OP_FDIVSSS || c->opcode == OP_FDIVDDD) && k0 && k1 && c->kids.size() == 2)
    return fold_div(c, c->opcode == OP_FDIVSSS ? P_SINGLE : P_DOUBLE, k0, k1);
  if ((c->opcode == OP_FSTOD || c->opcode == OP_FDTOS) && c->kids.size() == 1) return fold_conversion(c, k0);
  if (c->tn->size == 16 && (elementwise_vector_opcode(c->opcode) || c->opcode == OP_VLDLIT || c->opcode == OP_VLSHR ||
                            c->opcode == OP_VASHR || c->opcode == OP_VLSHL || c->opcode == OP_VASHL || c->opcode == OP_VBORN ||
                            c->opcode == OP_VILT || c->opcode == OP_VILE || c->opcode == OP_VIGE || c->opcode == OP_VINE ||
                            c->opcode == OP_VULT || c->opcode == OP_VULE || c->opcode == OP_VUGE))
    return fold_vector(c);
  return false;
}

bool ssa_fast_math() {
  return !Cur_PU_Fenv_Access() && (ctrl_num(CTRL_fastmath) || ctrl_value_for_pu(CTRL_vectorize, 0, 0, 0, 1, 1, 1));
}
