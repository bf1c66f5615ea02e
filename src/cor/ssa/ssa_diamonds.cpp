// Diamonds and triangles become selects: each phi of the join reads a
// select of the two arms' values on the test's compare, and the arms'
// values are recomputed at the join from what the test block holds (in
// vector registers when the test reads a value the VMX unit holds). A
// diamond that does not, or whose other arm may trap, runs an arm's
// leading instructions in the test block instead.
#include "cor/ssa/ssa_diamonds.h"

#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_fp_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_permutes.h"
#include "cor/ssa/ssa_vectorise_expr.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int T_SELECT = 384;
constexpr int T_ARM_HOISTED = 351;
// Instructions an arm may hold to be run in the test block.
constexpr size_t MAX_HOISTED = 5;
constexpr size_t MAX_SELECTS = 6;
// Instructions an arm's value may take to recompute at the join.
constexpr int MAX_ARM_NODES = 31;

int select_opcode(int cc, bool floating) {
  // Integer values on an integer compare, single-precision values on a
  // single-precision compare: the selects the code generator expands.
  static const int int_ops[11] = {0,          OP_MOV_IEQ, OP_MOV_INE, OP_MOV_IGT, OP_MOV_ILT, OP_MOV_IGE,
                                  OP_MOV_ILE, OP_MOV_UGT, OP_MOV_ULT, OP_MOV_UGE, OP_MOV_ULE};
  static const int float_ops[6] = {OP_FMOV_FEQSS, OP_FMOV_FNESS, OP_FMOV_FGTSS,
                                   OP_FMOV_FLTSS, OP_FMOV_FGESS, OP_FMOV_FLESS};
  if (!floating && cc >= CC_EQ && cc <= CC_ULE) return int_ops[cc];
  if (floating && cc >= 11 && cc <= 16) return float_ops[cc - 11];
  return 0;
}

bool float_speculable(int op) {
  switch (op) {
    case OP_FLDLIT: case OP_FADDSSS: case OP_FSUBSSS: case OP_FMPYSSS: case OP_FNEGATESS: case OP_FABSSS:
    case OP_FNEG_ABSSS:
      return true;
    case OP_FDIVSSS:
      return ssa_fast_math();
    default:
      return false;
  }
}

// An instruction that may run on a path that did not run it: its only
// effect is its register result (no memory, no trap, no call).
bool speculable(const CNode *n) {
  if (n->opcode == OP_LINENO || n->opcode == OP_SCOPE) return true;
  if (n->kind != NODE_INS || (n->flags & NF_VOLATILE) || !n->tn || !tn_followed(n->tn)) return false;
  if (n->tn->flags & (TN_PARM | TN_SWITCHVAR | TN_DUMMY)) return false;
  return integer_opcode(n->opcode) || n->opcode == OP_COPY || float_speculable(n->opcode);
}

bool arm_safe(const BB_Info *b) {
  for (const CNode *n : b->nodes)
    if (!speculable(n)) return false;
  return true;
}

struct Select_Rewrite {
  BB_Info *t = nullptr, *l = nullptr, *r = nullptr, *j = nullptr;
  std::vector<INS *> at_join;                       // in order, before the join's first instruction
  std::unordered_map<const CNode *, TN *> recomputed;  // arm nodes computed again at the join
  std::unordered_map<const CNode *, TN *> saved;       // test-block values copied at its end
  std::vector<INS *> at_test_end;                     // those copies
  int budget = 0;

  bool defined_in_arm(const TN *tn) const {
    return (l != t && last_def_in_bb(l, tn)) || (r != t && last_def_in_bb(r, tn));
  }

  // The TN that holds, at the join, the value x has at the end of the test
  // block; a value an arm overwrites is copied at the test's end first.
  TN *outside_value(CNode *x) {
    if (!x) return nullptr;
    if (x->kind == NODE_LIT) return (x->tn->flags & TN_LIT) ? x->tn : nullptr;
    if (x->kind == NODE_EXPOSED || !x->tn || !tn_followed(x->tn)) return nullptr;
    if (reaching_def_at_end(t, x->tn, false) != x) return nullptr;
    if (!defined_in_arm(x->tn)) return x->tn;
    auto it = saved.find(x);
    if (it != saved.end()) return it->second;
    TN *c = gen_tn_like(x->tn);
    at_test_end.push_back(new_copy_ins(c, x->tn));
    return saved[x] = c;
  }

  // The TN that holds, at the join, the value node v of `side` computes.
  TN *arm_value(CNode *v, BB_Info *side) {
    if (!v) return nullptr;
    // A known word goes in as a literal (the expansion has shorter forms
    // for some).
    int32_t k;
    if (v->tn && !(v->tn->flags & (TN_FLOAT | TN_VECTOR)) && v->tn->size == 4 && known_const32(v, k))
      return Gen_Lit_TN(k, 4);
    if (side == t || v->kind != NODE_INS || v->bb != side) return outside_value(v);
    auto it = recomputed.find(v);
    if (it != recomputed.end()) return it->second;
    if (++budget > MAX_ARM_NODES || !speculable(v) || v->opcode == OP_LINENO || v->opcode == OP_SCOPE) return nullptr;
    std::vector<TN *> ops;
    for (CNode *k : v->kids) {
      TN *x = arm_value(k, side);
      if (!x) return nullptr;
      ops.push_back(x);
    }
    TN *result = gen_tn_like(v->tn);
    result->flags |= v->tn->flags & (TN_ALIGN_MASK | TN_UNALIGNED);
    INS *c = copy_of_computation(v, result);
    for (size_t i = 0; i < ops.size(); ++i) c->ops[i] = ops[i];
    result->definer = c;
    at_join.push_back(c);
    return recomputed[v] = result;
  }
};

int phi_slot(const BB_Info *j, const BB_Info *from) {
  const auto &pr = ctxt.graph.preds[(size_t)j->index];
  for (size_t k = 0; k < pr.size(); ++k)
    if (pr[k] == from->index) return (int)k;
  return -1;
}

void place_at_start(BB_Info *j, const std::vector<INS *> &list) {
  BB *bb = j->acir_bb;
  INSCH *first = bb->first, *prev = nullptr;
  for (INS *ins : list) {
    INSCH *l = prev ? Insert_INS(ins, prev, bb, false, nullptr) : Insert_INS(ins, nullptr, bb, true, nullptr);
    l->line = first ? first->line : bb->first_line;
    if (first) l->scope = first->scope;
    prev = l;
  }
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
}

}  // namespace

bool select_allowed(int cls, int size, bool from_conditional) {
  if (cls == 0 && size <= 8) {
    const int32_t b = ctrl_value_for_pu(CTRL_branchless, 0, 0, 0, 1, 1, 1);
    return b >= 2 || (b == 1 && from_conditional);
  }
  return cls == 1 && ssa_fast_math();
}

namespace {

// Integer, floating-point and condition-register tests: the conditions a
// diamond is taken apart on.
bool listed_condition(int cc) {
  return (cc >= CC_EQ && cc <= CC_ULE) || (cc >= 11 && cc <= 16) || (cc >= 31 && cc <= 36) || cc == 41 ||
         cc == 42 || cc == 44 || cc == 45;
}

// Whether block b may read TN t's value from its entry: it reads t before
// writing it, or never writes it (the value then passes through b).
bool tn_used_before_defined(const BB_Info *b, const TN *t) {
  for (const CNode *n : b->nodes) {
    if (node_has_kid_tn(n, t)) return true;
    if (n->tn == t) return false;
  }
  return true;
}

// Whether the node's TN holds no value before it: its only definition, no
// use of it where no definition reaches, not read on entry.
bool only_value_of_tn(const CNode *n, const std::unordered_map<int32_t, int> &defs) {
  const int32_t t = n->tn->number;
  auto it = defs.find(t);
  return it != defs.end() && it->second == 1 && !ctxt.exposed.count(t) && !ctxt.live_in.count(t);
}

// Runs the leading instructions of arm A in the test block T instead: each
// one whose result the other arm O cannot see (O overwrites it before
// reading it, or it is the TN's only value) and that the branch of T does
// not read. Answers whether any moved.
bool hoist_arm(BB_Info *t, BB_Info *a, BB_Info *o) {
  if (a->nodes.size() > MAX_HOISTED) return false;
  bool moved = false;
  const std::unordered_map<int32_t, int> defs = definition_counts();
  for (CNode *n : std::vector<CNode *>(a->nodes)) {
    if (!n->tn || node_has_kid_tn(t->end, n->tn)) break;
    if (tn_used_before_defined(o, n->tn) && !only_value_of_tn(n, defs)) break;
    move_to_end(n, t);
    moved = true;
  }
  if (moved && (ctxt.trace_word & 0x2))
    std::printf("hoist_arm BB%d BB%d BB%d\n", t->index, a->index, o->index);
  return moved;
}

// Element 0 of a vector that an OP_VECTORTOSCALAR reads.
CNode *vector_of_element0(CNode *x) {
  if (!x || x->kind != NODE_INS || x->opcode != OP_VECTORTOSCALAR || x->kids.size() != 3) return nullptr;
  int32_t size, element;
  if (!known_const32(x->kids[1], size) || !known_const32(x->kids[2], element) || size != 4 || element != 0)
    return nullptr;
  return x->kids[0];
}

// A new vector TN made at the join with scalar s in its element 0.
TN *vector_of_scalar_at_join(Select_Rewrite &w, TN *s) {
  TN *v = new_vector_tn();
  w.at_join.push_back(make_ins(OP_SCALARTOVECTOR, v, {s, Gen_Lit_TN(4, 4)}));
  return v;
}

// The vector TN whose element 0 holds, at the join, the value x has at the
// end of the test block: the vector it was taken from, or a new one.
TN *vector_at_join(Select_Rewrite &w, CNode *x) {
  if (CNode *v = vector_of_element0(x))
    if (TN *t = w.outside_value(v)) return t;
  TN *s = w.outside_value(x);
  return s ? vector_of_scalar_at_join(w, s) : nullptr;
}

// With the test's first operand taken from a vector register (values the
// VMX unit holds), an equality test chooses in vector registers: the lanes
// of an OP_VIEQ of the compared values, its element 0 splatted, select the
// arm's value with OP_VSEL. The phis keep their scalar TNs (element 0).
bool make_vector_selects(Select_Rewrite &w, int sl, int sr, const std::vector<CNode *> &phis) {
  BB_Info *t = w.t, *j = w.j;
  const int cc = t->acir_bb->cond;
  CNode *c0 = t->end->kids[0], *c1 = t->end->kids[1];
  // An equality reads its operands either way round.
  if (!vector_of_element0(c0)) std::swap(c0, c1);
  if (!vector_of_element0(c0) || !c1 || (cc != CC_EQ && cc != CC_NE)) return false;
  if (!Op_Desc_Valid(OP_VIEQ) || !Op_Desc_Valid(OP_VPERM) || !Op_Desc_Valid(OP_VSEL)) return false;
  if (!can_vectorise_node(c0) || !can_vectorise_node(c1)) return false;
  std::vector<TN *> from_l, from_r;
  for (CNode *p : phis) {
    if (!can_vectorise_node(p)) return false;
    w.budget = 0;
    TN *a = w.arm_value(p->kids[(size_t)sl], w.l);
    w.budget = 0;
    TN *b = w.arm_value(p->kids[(size_t)sr], w.r);
    if (!a || !b) return false;
    from_l.push_back(a);
    from_r.push_back(b);
  }
  TN *va = vector_at_join(w, c0), *vb = vector_at_join(w, c1);
  if (!va || !vb || !optimisation_allowed(T_SELECT)) return false;
  optimisation_done(j->nodes.empty() ? j->end : j->nodes.front(), T_SELECT, __LINE__);
  TN *m = new_vector_tn(), *s = new_vector_tn();
  w.at_join.push_back(make_ins(OP_VIEQ, m, {va, vb}));
  w.at_join.push_back(make_ins(OP_VPERM, s, {m, m, vector_literal_tn(splat_control(4, 0))}));
  for (size_t i = 0; i < phis.size(); ++i) {
    // Lanes of s are set where the compared values are equal.
    TN *if_equal = cc == CC_EQ ? from_l[i] : from_r[i], *if_not = cc == CC_EQ ? from_r[i] : from_l[i];
    TN *chosen = new_vector_tn();
    w.at_join.push_back(make_ins(OP_VSEL, chosen, {vector_of_scalar_at_join(w, if_not), vector_of_scalar_at_join(w, if_equal), s}));
    INS *e = make_ins(OP_VECTORTOSCALAR, phis[i]->tn, {chosen, Gen_Lit_TN(4, 4), Gen_Lit_TN(0, 4)});
    if (phis[i]->tn->definer) e->source = phis[i]->tn->definer->source;
    w.at_join.push_back(e);
  }
  for (INS *c : w.at_test_end) append_instruction(t, c, 0);
  place_at_start(j, w.at_join);
  if (ctxt.trace_word & 0x2)
    std::printf("optimise_diamond BB%d BB%d BB%d BB%d: %zu vector select(s)\n", t->index, w.l->index, w.r->index,
                j->index, phis.size());
  return true;
}

// The phis of J become selects (both arms safe, their values recomputed at
// the join).
bool make_selects(BB_Info *t, BB_Info *l, BB_Info *r, BB_Info *j, int sl, int sr, const std::vector<CNode *> &phis,
                  bool floating) {
  if (phis.empty()) return false;
  {
    Select_Rewrite vw;
    vw.t = t, vw.l = l, vw.r = r, vw.j = j;
    if (make_vector_selects(vw, sl, sr, phis)) return true;
  }
  BB *tb = t->acir_bb;
  const int op = select_opcode(tb->cond, floating);
  if (!op || !t->end || t->end->kids.size() < 2) return false;
  CNode *c0 = t->end->kids[0], *c1 = t->end->kids[1];
  if (!c0 || !c1 || !c0->tn || !c1->tn || c0->tn->size != 4 || c1->tn->size != 4) return false;
  if (!select_allowed(floating ? 1 : 0, 4, (tb->flags & 0x10000u) != 0)) return false;

  Select_Rewrite w;
  w.t = t, w.l = l, w.r = r, w.j = j;
  std::vector<TN *> from_l, from_r;
  for (CNode *p : phis) {
    w.budget = 0;
    TN *a = w.arm_value(p->kids[(size_t)sl], l);
    w.budget = 0;
    TN *b = w.arm_value(p->kids[(size_t)sr], r);
    if (!a || !b) return false;
    from_l.push_back(a);
    from_r.push_back(b);
  }
  TN *a0 = w.outside_value(c0), *a1 = w.outside_value(c1);
  if (!a0 || !a1 || !optimisation_allowed(T_SELECT)) return false;
  optimisation_done(j->nodes.empty() ? j->end : j->nodes.front(), T_SELECT, __LINE__);
  // The code generator extends the compared words as an ordered compare
  // reads them, next to the subtraction: a word's upper half does not
  // survive a spill, so an extension made here could be lost on the way.
  for (size_t i = 0; i < phis.size(); ++i) {
    INS *s = make_ins(op, phis[i]->tn, {from_l[i], from_r[i], a0, a1});
    if (phis[i]->tn->definer) s->source = phis[i]->tn->definer->source;
    w.at_join.push_back(s);
  }
  for (INS *c : w.at_test_end) append_instruction(t, c, 0);
  place_at_start(j, w.at_join);
  if (ctxt.trace_word & 0x2)
    std::printf("optimise_diamond BB%d BB%d BB%d BB%d: %zu select(s)\n", t->index, l->index, r->index, j->index,
                phis.size());
  return true;
}

// A triangle or diamond whose one phi chooses x or -x by the sign of x
// (x < 0 ? -x : x and its mirrored forms) is the absolute value of x: a
// shift, an xor and a subtract with no branch, whatever the branchless
// control says, as it is no choice between two computed values.
bool make_abs(BB_Info *t, BB_Info *l, BB_Info *r, BB_Info *j, int sl, int sr, const std::vector<CNode *> &phis) {
  if (phis.size() != 1 || !Op_Desc_Valid(OP_IABS) || !t->end || t->end->kids.size() < 2) return false;
  CNode *p = phis[0];
  if (p->tn->flags & (TN_FLOAT | TN_VECTOR)) return false;
  int cc = t->acir_bb->cond;
  CNode *c0 = t->end->kids[0], *c1 = t->end->kids[1];
  int32_t k;
  if (!c0 || !c1 || !c0->tn || c0->tn->size != 4) return false;
  if (known_const32(c0, k) && k == 0) {
    // 0 > x is x < 0.
    std::swap(c0, c1);
    static const int mirrored[7] = {0, CC_EQ, CC_NE, CC_LT, CC_GT, CC_LE, CC_GE};
    if (cc < CC_EQ || cc > CC_LE) return false;
    cc = mirrored[cc];
  }
  if (!c0->tn || c0->tn->size != 4 || !known_const32(c1, k) || k != 0) return false;
  // The arm with -x: the one taken when x is below zero.
  bool negated_when_true;
  if (cc == CC_LT || cc == CC_LE) negated_when_true = true;
  else if (cc == CC_GT || cc == CC_GE) negated_when_true = false;
  else return false;
  CNode *x = value_root(c0);
  auto is_x = [&](CNode *v) { return v && value_root(v) == x; };
  auto is_minus_x = [&](CNode *v) {
    v = value_root(v);
    return v && v->kind == NODE_INS && v->opcode == OP_INEGATE && v->kids.size() == 1 && is_x(v->kids[0]);
  };
  CNode *neg = p->kids[(size_t)(negated_when_true ? sl : sr)], *pos = p->kids[(size_t)(negated_when_true ? sr : sl)];
  if (!is_minus_x(neg) || !is_x(pos)) return false;
  Select_Rewrite w;
  w.t = t, w.l = l, w.r = r, w.j = j;
  TN *a = w.outside_value(c0);
  if (!a || !optimisation_allowed(T_SELECT)) return false;
  optimisation_done(j->nodes.empty() ? j->end : j->nodes.front(), T_SELECT, __LINE__);
  // The low word is |x| whatever the registers' upper words hold; the
  // extension gives the phi's value the whole register as -x had it (the
  // extension steps drop it where no user reads the upper word).
  TN *v = gen_tn_like(p->tn);
  INS *s = make_ins(OP_IABS, v, {a});
  INS *e = make_ins(OP_COPY4S, p->tn, {v});
  if (p->tn->definer) s->source = e->source = p->tn->definer->source;
  w.at_join.push_back(s);
  w.at_join.push_back(e);
  for (INS *c : w.at_test_end) append_instruction(t, c, 0);
  place_at_start(j, w.at_join);
  if (ctxt.trace_word & 0x2)
    std::printf("optimise_diamond BB%d BB%d BB%d BB%d: abs\n", t->index, l->index, r->index, j->index);
  return true;
}

}  // namespace

bool optimise_diamond(BB_Info *t, BB_Info *l, BB_Info *r, BB_Info *j) {
  const auto &jp = ctxt.graph.preds[(size_t)j->index];
  if (jp.size() != 2) return false;
  for (BB_Info *arm : {l, r})
    if (arm != t && (ctxt.graph.preds[(size_t)arm->index].size() != 1 || label_taken(arm->acir_bb))) return false;
  if (label_taken(j->acir_bb)) return false;
  const int sl = phi_slot(j, l), sr = phi_slot(j, r);
  if (sl < 0 || sr < 0 || sl == sr) return false;
  std::vector<CNode *> phis;
  bool floating = false;
  for (CNode *p : j->phis) {
    if (p->users.empty()) continue;
    if (!(p->flags & NF_POPULATED) || p->kids.size() != 2 || !p->kids[0] || !p->kids[1] || !p->tn) return false;
    if (p->tn->size != 4 || (p->tn->flags & TN_VECTOR)) return false;
    const bool f = (p->tn->flags & TN_FLOAT) != 0;
    if (!phis.empty() && f != floating) return false;
    floating = f;
    phis.push_back(p);
  }
  if (phis.size() > MAX_SELECTS || !listed_condition(t->acir_bb->cond) || !t->end) return false;
  const bool safe_l = l == t || arm_safe(l), safe_r = r == t || arm_safe(r);
  const bool diamond = l != t && r != t;
  // One arm may not run on the other's path: the safe one runs in T.
  if (safe_l != safe_r) {
    if (!diamond || !optimisation_allowed(T_ARM_HOISTED)) return false;
    optimisation_done(t->end, T_ARM_HOISTED, __LINE__);
    return safe_l ? hoist_arm(t, l, r) : hoist_arm(t, r, l);
  }
  if (!safe_l) return false;
  if (!floating && make_abs(t, l, r, j, sl, sr, phis)) return true;
  if (make_selects(t, l, r, j, sl, sr, phis, floating)) return true;
  // No select: the shorter arm runs in T.
  if (!diamond || !optimisation_allowed(T_ARM_HOISTED)) return false;
  optimisation_done(t->end, T_ARM_HOISTED, __LINE__);
  return l->nodes.size() < r->nodes.size() ? hoist_arm(t, l, r) : hoist_arm(t, r, l);
}
