// Loop shapes, iterators, trip counts and the count-down form.
#include "cor/ssa/ssa_loops.h"

#include <algorithm>
#include <cstdio>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/pu_ir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_vectorise_expr.h"
#include "pwr/cor/mop_codes.h"

namespace {

constexpr int T_VARIABLE_BDNZ = 61;
constexpr int T_SINGLE_ITERATION = 63;
constexpr int T_FIXED_BDNZ = 64;
constexpr int T_RESULT_HOISTED = 161;
constexpr int T_FIXED_UNROLL = 385;
constexpr int T_VARIABLE_UNROLL = 386;
constexpr int T_BRANCH_SWAPPED = 285;

bool is_add_or_sub(int op) { return op == OP_IADD || op == OP_UADD || op == OP_ISUB || op == OP_USUB; }
bool is_sub(int op) { return op == OP_ISUB || op == OP_USUB; }
bool is_call(int op) { return op == OP_CALL || op == OP_CALL2 || op == OP_VCALL; }

// A machine operation that may take the count register: any but the vector
// unit's own operations and the read of CR6 after a vector compare (the
// vectoriser's compares of scalar values in a loop leave it a count loop).
bool machine_op_may_use_count_register(const CNode *n) {
  if (n->opcode != OP_MACHINE && n->opcode != OP_VMACHINE) return false;
  const CNode *m = n->kids.empty() ? nullptr : n->kids[0];
  if (!m || m->kind != NODE_LIT || !m->tn || (m->tn->flags & (TN_LIT | TN_HAS_VALUE)) != (TN_LIT | TN_HAS_VALUE))
    return true;
  const int64_t mop = m->tn->value;
  return !((mop >= MOP_vaddubs && mop <= MOP_stvewx) || mop == MOP_ccsrc || mop == MOP_ccsrc0);
}

int pred_slot(const BB_Info *b, const BB_Info *pred) {
  const auto &preds = ctxt.graph.preds[(size_t)b->index];
  for (size_t i = 0; i < preds.size(); ++i)
    if (preds[i] == pred->index) return (int)i;
  return -1;
}

int succ_count(const BB_Info *b) { return (int)ctxt.graph.succs[(size_t)b->index].size(); }
BB_Info *succ(const BB_Info *b, int i) { return &ctxt.blocks[(size_t)ctxt.graph.succs[(size_t)b->index][(size_t)i]]; }
int pred_count(const BB_Info *b) { return (int)ctxt.graph.preds[(size_t)b->index].size(); }

bool unsigned_cond(int cc) { return cc >= CC_UGT && cc <= CC_ULE; }

// A 32-bit value as the condition reads it.
int64_t as_compared(int cc, int32_t v) { return unsigned_cond(cc) ? (int64_t)(uint32_t)v : (int64_t)v; }

bool in_range(int cc, int64_t v) {
  return unsigned_cond(cc) ? v >= 0 && v <= (int64_t)UINT32_MAX : v >= INT32_MIN && v <= INT32_MAX;
}

bool holds64(int cc, int64_t a, int64_t b) {
  switch (cc) {
    case CC_EQ: return a == b;
    case CC_NE: return a != b;
    case CC_GT: case CC_UGT: return a > b;
    case CC_LT: case CC_ULT: return a < b;
    case CC_GE: case CC_UGE: return a >= b;
    case CC_LE: case CC_ULE: return a <= b;
    default: return false;
  }
}

int32_t end_line(const BB_Info *b) { return b->acir_bb->last ? b->acir_bb->last->line : b->acir_bb->last_line; }

// The count-down form from a 4-byte count made at the end of the block
// entering the loop: c = count there; at the end of the latch d = c - 1,
// c = d, and the loop goes on while d is not 0.
void build_countdown(const Loop_Shape &loop, TN *count, int32_t line) {
  TN *c = New_TN(4, false, false);
  append_instruction(loop.entry_pred, make_ins(OP_COPY, c, {count}), line);
  TN *d = New_TN(4, false, false);
  append_instruction(loop.latch, make_ins(OP_ISUB, d, {c, Gen_Lit_TN(1, 4)}), line);
  append_instruction(loop.latch, make_ins(OP_COPY, c, {d}), line);
  end_as_if(loop.latch, CC_NE, d, Gen_Lit_TN(0, 4), loop.header, loop.exit);
}

bool count_register_usable(const Loop_Shape &loop) {
  return loop.innermost && loop.bottom_tested() && !loop.uses_count_register;
}

// Copies are looked through: a guard may test the source of the copy
// that gives the iterator its first value.
bool same_value(const CNode *a, const CNode *b) {
  if (a == b) return true;
  if (value_root(const_cast<CNode *>(a)) == value_root(const_cast<CNode *>(b))) return true;
  int32_t x, y;
  return known_const32(a, x) && known_const32(b, y) && x == y;
}

// The loop is known to run at least once: the branch before it tests the
// loop's own condition on the initial value.
bool loop_is_guarded(int cc, int32_t step, const Loop_Shape &loop, const Iter_Info &it) {
  if (step == 1 ? !(cc == CC_NE || cc == CC_LT || cc == CC_ULT) : step == -1 ? !(cc == CC_NE || cc == CC_GT || cc == CC_UGT) : true)
    return false;
  if (!loop.bottom_tested() || !loop.entry_pred || !loop.latch || pred_count(loop.entry_pred) != 1) return false;
  BB_Info *g = &ctxt.blocks[(size_t)ctxt.graph.preds[(size_t)loop.entry_pred->index][0]];
  BB *gb = g->acir_bb;
  if (gb->kind != BB_LOGIF || succ_count(g) != 2) return false;
  // The test may enter the loop on either outcome: entering on its
  // negation reads as the inverse condition. Where the other outcome goes
  // does not matter (it may skip what follows the loop as well): the
  // loop is entered only when the test holds.
  int gcc = gb->cond;
  if (succ(g, 1) == loop.entry_pred && succ(g, 0) != loop.entry_pred) gcc = inverse_cond(gcc);
  else if (succ(g, 0) != loop.entry_pred || succ(g, 1) == loop.entry_pred) return false;
  if (!g->end || g->end->kids.size() < 2 || !loop.latch->end || loop.latch->end->kids.size() < 2) return false;
  CNode *g0 = g->end->kids[0], *g1 = g->end->kids[1];
  CNode *limit = loop.latch->end->kids[1];
  const int lcc = loop.latch->acir_bb->cond;
  bool tested = gcc && ((gcc == mirrored_cond(lcc) && same_value(g0, limit) && same_value(g1, it.initial)) ||
                        (gcc == lcc && same_value(g1, limit) && same_value(g0, it.initial)));
  if (!tested) return false;
  CNode *x = value_root(loop.latch->end->kids[0]);
  return x && x->kind == NODE_INS && is_add_or_sub(x->opcode);
}

// while (n--) { ... }: the latch tests the iterator's value from before
// its step against l (for inequality), and the iterator starts at n - 1
// (its first step taken before the loop) where the guard in front tested
// n != l. The value n, counted towards l, is then the number of passes:
// the node of n, or null when the loop is not of this form.
CNode *guarded_value_before_first_step(int cc, int32_t step, const Loop_Shape &loop, const Iter_Info &it) {
  if (!it.compared_is_phi || cc != CC_NE || (step != 1 && step != -1)) return nullptr;
  if (!loop.entry_pred || !loop.latch || pred_count(loop.entry_pred) != 1) return nullptr;
  BB_Info *g = &ctxt.blocks[(size_t)ctxt.graph.preds[(size_t)loop.entry_pred->index][0]];
  BB *gb = g->acir_bb;
  if (gb->kind != BB_LOGIF || succ_count(g) != 2 || !g->end || g->end->kids.size() < 2) return nullptr;
  int gcc = gb->cond;
  if (succ(g, 1) == loop.entry_pred && succ(g, 0) != loop.entry_pred) gcc = inverse_cond(gcc);
  else if (succ(g, 0) != loop.entry_pred || succ(g, 1) == loop.entry_pred) return nullptr;
  if (gcc != CC_NE || !loop.latch->end || loop.latch->end->kids.size() < 2) return nullptr;
  CNode *first = value_root(it.initial);
  int32_t d;
  if (!first || first->kind != NODE_INS || !is_add_or_sub(first->opcode) || first->kids.size() != 2 ||
      !first->kids[0] || !known_const32(first->kids[1], d) || d == INT32_MIN || (is_sub(first->opcode) ? -d : d) != step)
    return nullptr;
  CNode *n = first->kids[0], *g0 = g->end->kids[0], *g1 = g->end->kids[1], *limit = loop.latch->end->kids[1];
  if (!n->tn || n->tn->size != 4 || !is_integer_value(n)) return nullptr;
  const bool tested = (same_value(g0, n) && same_value(g1, limit)) || (same_value(g1, n) && same_value(g0, limit));
  return tested ? n : nullptr;
}

// The TN holding the node's value at the end of the block, or null.
TN *value_at_end(CNode *x, BB_Info *b) {
  if (!x || !x->tn) return nullptr;
  if (x->kind == NODE_LIT) return nullptr;
  if (!tn_followed(x->tn) || !is_integer_value(x)) return nullptr;
  if (node_kind_has_block(x->kind) && x->bb && !dominates(x->bb, b)) return nullptr;
  return reaching_def_at_end(b, x->tn, false) == x ? x->tn : nullptr;
}

// A 4-byte value at the end of block b: a literal load of a known value,
// or a copy of the node's TN.
TN *load_at_end_of(BB_Info *b, CNode *x, int32_t line) {
  int32_t v;
  TN *t = New_TN(4, false, false);
  if (known_const32(x, v)) append_instruction(b, make_ins(OP_ILDLIT, t, {Gen_Lit_TN(v, 4)}), line);
  else append_instruction(b, make_ins(OP_COPY, t, {x->tn}), line);
  return t;
}

// The value at the end of the entering block.
TN *load_at_end(const Loop_Shape &loop, CNode *x, int32_t line) { return load_at_end_of(loop.entry_pred, x, line); }

bool convert_fixed_loop_to_bdnz(const Loop_Shape &loop, int64_t c) {
  if (ctxt.trace_word & 0x8) std::printf("  num_iterations=%lld\n", (long long)c);
  CNode *at = loop.header->end;
  if (c == 1 && optimisation_allowed(T_SINGLE_ITERATION)) {
    optimisation_done(at, T_SINGLE_ITERATION, __LINE__);
    end_as_goto(loop.latch, loop.exit);
    return true;
  }
  if (c <= 0 || c > 0x7fffffff || !count_register_usable(loop) || counted_loop_initial(loop)) return false;
  if (!optimisation_allowed(T_FIXED_BDNZ)) return false;
  optimisation_done(at, T_FIXED_BDNZ, __LINE__);
  const int32_t line = end_line(loop.entry_pred);
  TN *n = New_TN(4, false, false);
  append_instruction(loop.entry_pred, make_ins(OP_ILDLIT, n, {Gen_Lit_TN((int32_t)c, 4)}), line);
  build_countdown(loop, n, end_line(loop.latch));
  return true;
}

bool convert_variable_loop_to_bdnz(int cc, const Loop_Shape &loop, const Iter_Info &it) {
  const int32_t step = it.step;
  CNode *limit = loop.latch->end->kids[1];
  if (counted_loop_initial(loop)) return false;
  // The count runs from the first value compared; a test of the value
  // from before the step compares one step earlier.
  CNode *from = it.compared_is_phi ? guarded_value_before_first_step(cc, step, loop, it) : it.initial;
  if (!from || (!it.compared_is_phi && !loop_is_guarded(cc, step, loop, it))) return false;
  int32_t v;
  if (step == -1 && (cc == CC_GT || cc == CC_UGT) && known_const32(limit, v) && v == 0) return false;
  if (!is_integer_value(limit) || !is_integer_value(from)) return false;
  if (!known_const32(limit, v) && !value_at_end(limit, loop.entry_pred)) return false;
  if (!known_const32(from, v) && !value_at_end(from, loop.entry_pred)) return false;
  if (!optimisation_allowed(T_VARIABLE_BDNZ)) return false;
  optimisation_done(loop.header->end, T_VARIABLE_BDNZ, __LINE__);
  const int32_t line = end_line(loop.entry_pred);
  TN *l = load_at_end(loop, limit, line), *i = load_at_end(loop, from, line);
  TN *n = New_TN(4, false, false);
  append_instruction(loop.entry_pred, make_ins(OP_USUB, n, {step == 1 ? l : i, step == 1 ? i : l}), line);
  build_countdown(loop, n, end_line(loop.latch));
  return true;
}

// A word that the loop shifts left by a literal each pass (s <<= 1), from
// a known first value and tested against a known limit: its trip count,
// found by running the shifts as the machine does (at most 64 passes), or
// 0. The compare reads the phi or the shifted value.
int64_t shift_iterator_trip_count(const Loop_Shape &loop, int cc, CNode *compared, CNode *limit) {
  int32_t lim;
  if (!loop.entry_pred || !loop.latch || !is_integer_value(compared) || !known_const32(limit, lim)) return 0;
  const int entry = pred_slot(loop.header, loop.entry_pred), back = pred_slot(loop.header, loop.latch);
  if (entry < 0 || back < 0) return 0;
  CNode *r = value_root(compared), *phi = r, *sh = r;
  const bool of_phi = r && r->kind == NODE_PHI;
  if (of_phi) sh = phi->kids.size() == 2 ? value_root(phi->kids[(size_t)back]) : nullptr;
  else phi = r && r->kind == NODE_INS && !r->kids.empty() ? value_root(r->kids[0]) : nullptr;
  if (!phi || phi->kind != NODE_PHI || phi->bb != loop.header || phi->kids.size() != 2 || !sh ||
      sh->kind != NODE_INS || sh->kids.empty() || value_root(sh->kids[0]) != phi ||
      value_root(phi->kids[(size_t)back]) != sh || !sh->tn || sh->tn->size != 4 || !phi->tn || phi->tn->size != 4)
    return 0;
  // A shift by a literal, or the rotate and mask it is folded into.
  int32_t k = 0, mb, me, init;
  if (sh->opcode == OP_LSHL) {
    if (sh->kids.size() != 2 || !known_const32(sh->kids[1], k)) return 0;
  } else if (!rlinm_fields(sh, k, mb, me) || mb != 0 || me != 31 - k) {
    return 0;
  }
  if (k < 1 || k > 31 || !known_const32(phi->kids[(size_t)entry], init)) return 0;
  uint32_t v = (uint32_t)init;
  for (int64_t n = 1; n <= 64; ++n) {
    const uint32_t next = v << k;
    const uint32_t tested = of_phi ? v : next;
    if (!holds64(cc, as_compared(cc, (int32_t)tested), as_compared(cc, lim))) return n;
    v = next;
  }
  return 0;
}

// The loop's exit test is on its latch; the body may be several blocks,
// and blocks before the latch may leave the loop too: the count register
// then counts the latch's test alone, and an early exit leaves it unused.
bool convert_loop_to_bdnz(const Loop_Shape &loop) {
  if (!loop.bottom_tested()) return false;
  CNode *end = loop.latch->end;
  const int cc = loop.latch->acir_bb->cond;
  if (loop.latch->acir_bb->kind != BB_LOGIF || !end || end->kids.size() < 2 || !end->kids[0] || !end->kids[1] ||
      cc < CC_EQ || cc > CC_ULE)
    return false;
  Iter_Info it;
  if (!cnode_is_iterator(loop, end->kids[0], it) || !is_integer_value(end->kids[1])) return false;
  int32_t i0, lim;
  if (known_const32(it.initial, i0) && known_const32(end->kids[1], lim)) {
    int64_t first = as_compared(cc, i0);
    if (!it.compared_is_phi) first += it.step;
    return convert_fixed_loop_to_bdnz(loop, loop_trip_count(cc, first, as_compared(cc, lim), it.step, loop.number));
  }
  if (ctxt.level > 5 && count_register_usable(loop)) return convert_variable_loop_to_bdnz(cc, loop, it);
  return false;
}

// The size of a block for loop budgets: its instruction nodes but the
// literal loads, copies and adds of a literal, which cost next to nothing
// once unrolled; with vectorising on, the stores of values that vectorise
// are counted apart in *stores.
int64_t weighted_instruction_count(const BB_Info &b, int64_t *stores) {
  int64_t n = 0;
  *stores = 0;
  const bool vectorize = ctrl_value_for_pu(CTRL_vectorize, 0, 0, 0, 1, 1, 1) != 0;
  for (CNode *x : b.nodes) {
    switch (x->opcode) {
      case OP_ILDLIT: case OP_DLDLIT: case OP_COPY: case OP_COPY4S: case OP_COPY4Z: case OP_VLDLIT:
        continue;
      case OP_IADD: case OP_UADD:
        if (x->kids.size() == 2 && x->kids[1] && x->kids[1]->kind == NODE_LIT) continue;
        break;
      case OP_STORE: case OP_STOREBYTE: case OP_STOREUBYTE: case OP_STOREHALF: case OP_STOREUHALF:
        if (vectorize && !x->kids.empty() && x->kids[0] && can_vectorise_node(x->kids[0])) ++*stores;
        break;
      default:
        break;
    }
    ++n;
  }
  return n;
}

// Fixed-count unrolling of a single-block loop in count-down form: the
// factor d and the new count q, or false.
bool plan_fixed_unroll(const Loop_Shape &loop, int64_t &d, int64_t &q) {
  if (!loop.single_block() || !loop.exit) return false;
  CNode *k = counted_loop_initial(loop);
  int32_t c32;
  if (!k || !known_const32(k, c32) || c32 <= 0) return false;
  const int64_t c = c32;
  BB *hb = loop.header->acir_bb;
  if (hb->branch_flags & BB_PREDICT_FALSE) return false;
  for (const CNode *n : loop.header->nodes)
    if (n->users.size() > 32) return false;
  int64_t v = 0;
  const int64_t n = weighted_instruction_count(*loop.header, &v);
  const int64_t s = 4 * (n - v) + v;
  const int64_t m = (hb->branch_flags & BB_PREDICT_TRUE) ? 4 : 1;
  const int64_t b = (int64_t)ctrl_value_for_pu(CTRL_unrollssa, 0, 0, 0, 16, 16, 16) * m * 4;
  d = 0;
  for (int64_t f : {8, 4, 2})
    if (c >= f && c % f == 0 && s * f <= b) {
      d = f;
      q = c / f;
      break;
    }
  if (!d)
    for (int64_t r : {1, 2, 3, 4})
      if (c % r == 0 && s * c / r <= b) {
        q = r;
        d = c / r;
        break;
      }
  if (d >= 2 && d <= 0x7fffffff && s * c / q <= b) return true;
  // A few trips unrolled completely leave no loop: no count, no branch,
  // and the steps of the addresses become displacements. The body then
  // counts by its own size against the same budget.
  if (c >= 2 && c <= 16 && n * c <= b) {
    d = c;
    q = 1;
    return true;
  }
  return false;
}

// The body runs d times per iteration of a loop that counts q.
bool unroll_fixed_loop(const Loop_Shape &loop, int64_t d, int64_t q) {
  if (!optimisation_allowed(T_FIXED_UNROLL)) return false;
  optimisation_done(loop.header->end, T_FIXED_UNROLL, __LINE__);
  const int32_t line = end_line(loop.entry_pred);
  TN *n = New_TN(4, false, false);
  append_instruction(loop.entry_pred, make_ins(OP_ILDLIT, n, {Gen_Lit_TN((int32_t)q, 4)}), line);
  std::vector<INSCH *> body;
  for (CNode *x : loop.header->nodes) body.push_back(x->insch);
  for (int64_t i = 1; i < d; ++i)
    for (INSCH *l : body) append_instruction(loop.header, Dup_INS(l->ins), l->line);
  // The old count-down in the copies goes unused; a new one counts q.
  TN *c = New_TN(4, false, false);
  append_instruction(loop.entry_pred, make_ins(OP_COPY, c, {n}), line);
  TN *dn = New_TN(4, false, false);
  append_instruction(loop.header, make_ins(OP_ISUB, dn, {c, Gen_Lit_TN(1, 4)}), end_line(loop.header));
  append_instruction(loop.header, make_ins(OP_COPY, c, {dn}), end_line(loop.header));
  if (q == 1) end_as_goto(loop.header, loop.exit);
  else end_as_if(loop.header, CC_NE, dn, Gen_Lit_TN(0, 4), loop.header, loop.exit);
  return true;
}

// Variable-count unrolling by two, every exit test kept: for a
// single-block loop whose count is not known (a counted loop keeps its
// count-register form instead) and whose body fits -Xunrollvar.
bool can_unroll_variable_loop(const Loop_Shape &loop) {
  if (!loop.single_block() || !loop.exit || counted_loop_initial(loop) || label_taken(loop.header->acir_bb)) return false;
  CNode *end = loop.header->end;
  if (!end || end->kids.empty() || !end->kids[0]) return false;
  CNode *x = value_root(end->kids[0]);
  if (x && x->kind == NODE_INS && (x->opcode == OP_MACHINE || x->opcode == OP_VMACHINE)) return false;
  for (const CNode *n : loop.header->nodes)
    if (n->users.size() > 32) return false;
  BB *hb = loop.header->acir_bb;
  const int64_t m = (hb->branch_flags & BB_PREDICT_TRUE) ? 4 : 1;
  const int64_t budget = (int64_t)ctrl_value_for_pu(CTRL_unrollvar, 0, 0, 0, 16, 16, 16) * m;
  int64_t stores = 0;
  return 2 * weighted_instruction_count(*loop.header, &stores) + 2 <= budget;
}

// A copy of the loop's block follows it: the block branches to the copy
// while the loop goes on, the copy back to the block.
bool unroll_variable_loop(const Loop_Shape &loop) {
  if (!optimisation_allowed(T_VARIABLE_UNROLL)) return false;
  optimisation_done(loop.header->end, T_VARIABLE_UNROLL, __LINE__);
  BB *h = loop.header->acir_bb;
  BB *n = New_BB_After(h);
  n->kind = BB_LOGIF;
  n->cond = h->cond;
  n->left = h->left;
  n->right = h->right;
  n->target = h;
  n->false_target = h->false_target;
  n->nest = h->nest;
  n->loop = h->loop;
  n->first_line = h->first_line;
  n->last_line = h->last_line;
  n->first_pos = h->first_pos;
  n->last_pos = h->last_pos;
  for (CNode *x : loop.header->nodes) {
    INSCH *l = Insert_INS(Dup_INS(x->insch->ins), nullptr, n, false, nullptr);
    l->line = x->insch->line;
    l->scope = x->insch->scope;
  }
  h->target = n;
  h->cmp_tree = nullptr;
  PU().bb_count = Renumber_BBs(true);
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
  return true;
}

}  // namespace

Loop_Shape loop_shape(size_t li, bool count_register_use) {
  const Loop_Info &l = ctxt.loops.loops[li];
  Loop_Shape s;
  s.number = (int)li + 1;
  s.header = &ctxt.blocks[(size_t)l.header];
  s.innermost = l.innermost;
  const auto &preds = ctxt.graph.preds[(size_t)l.header];
  std::vector<int> back, other;
  for (int p : preds) (ctxt.dom.dominates(l.header, p) ? back : other).push_back(p);
  if (back.size() == 1) s.latch = &ctxt.blocks[(size_t)back[0]];
  if (other.size() == 1) s.entry_pred = &ctxt.blocks[(size_t)other[0]];
  if (s.latch && s.entry_pred && other[0] == preds[0] && succ_count(s.entry_pred) == 1 &&
      succ_count(s.latch) == 2 && succ(s.latch, 0) == s.header && succ(s.latch, 1)->index != 0 &&
      pred_count(succ(s.latch, 1)) == 1) {
    BB_Info *e = succ(s.latch, 1);
    bool inside = false;
    for (int b : l.blocks) inside |= b == e->index;
    if (!inside) {
      (ctxt.pdom.dominates(s.latch->index, l.header) ? s.simple : s.side_exits) = true;
      s.exit = e;
    }
  }
  if (!count_register_use) return s;
  for (int b : l.blocks) {
    const BB_Info &bi = ctxt.blocks[(size_t)b];
    if (bi.acir_bb->kind == BB_VARGOTO || (bi.acir_bb->kind == BB_LOGIF && bi.acir_bb->cond == CC_DEC_BNE0))
      s.uses_count_register = true;
    for (const CNode *n : bi.nodes)
      if (is_call(n->opcode) || machine_op_may_use_count_register(n)) s.uses_count_register = true;
  }
  return s;
}

std::vector<Loop_Shape> loop_shapes() {
  std::vector<Loop_Shape> out;
  for (size_t li = 0; li < ctxt.loops.loops.size(); ++li) out.push_back(loop_shape(li, true));
  return out;
}

bool cnode_is_iterator(const Loop_Shape &loop, CNode *x, Iter_Info &it) {
  if (!loop.entry_pred || !loop.latch || !is_integer_value(x)) return false;
  const int entry = pred_slot(loop.header, loop.entry_pred), back = pred_slot(loop.header, loop.latch);
  if (entry < 0 || back < 0) return false;
  CNode *r = value_root(x);
  CNode *phi, *inc;
  if (r && r->kind == NODE_PHI) {
    phi = r;
    if (phi->bb != loop.header || phi->kids.size() != 2) return false;
    inc = value_root(phi->kids[(size_t)back]);
    it.compared_is_phi = true;
  } else {
    inc = r;
    if (!inc || inc->kind != NODE_INS || inc->kids.size() != 2) return false;
    phi = value_root(inc->kids[0]);
    if (!phi || phi->kind != NODE_PHI || phi->bb != loop.header || phi->kids.size() != 2 ||
        value_root(phi->kids[(size_t)back]) != inc)
      return false;
    it.compared_is_phi = false;
  }
  if (!inc || inc->kind != NODE_INS || !is_add_or_sub(inc->opcode) || inc->kids.size() != 2 ||
      value_root(inc->kids[0]) != phi || !is_integer_value(inc) || !is_integer_value(phi))
    return false;
  int32_t s;
  if (!known_const32(inc->kids[1], s)) return false;
  if (is_sub(inc->opcode) && s == INT32_MIN) return false;
  it.phi = phi;
  it.increment = inc;
  it.initial = phi->kids[(size_t)entry];
  it.step = is_sub(inc->opcode) ? -s : s;
  return it.initial != nullptr;
}

int64_t loop_trip_count(int cc, int64_t first, int64_t limit, int64_t step, int loop_number) {
  if (step == 0) return 0;
  const int64_t dir = step > 0 ? 1 : -1;
  const int64_t q1 = (limit - first + step) / step, q2 = (limit - dir - first + step) / step;
  int64_t n = 0;
  switch (cc) {
    case CC_EQ: n = limit == first ? 2 : 1; break;
    case CC_NE: n = q1 >= 0 && q1 * step == limit - first + step ? q1 : 0; break;
    case CC_GT: case CC_UGT: n = step < 0 && q2 >= 0 ? q2 + 1 : 0; break;
    case CC_LT: case CC_ULT: n = step > 0 && q2 >= 0 ? q2 + 1 : 0; break;
    case CC_GE: case CC_UGE: n = step < 0 && q1 >= 0 ? q1 + 1 : 0; break;
    case CC_LE: case CC_ULE: n = step > 0 && q1 >= 0 ? q1 + 1 : 0; break;
    default: break;
  }
  // Every compared value must be what the machine's 32-bit arithmetic
  // gives, and the count must be where the test first fails.
  if (n > 0) {
    const int64_t last = first + (n - 1) * step;
    if (!in_range(cc, first) || !in_range(cc, last) || holds64(cc, last, limit) ||
        (n >= 2 && !holds64(cc, last - step, limit)))
      n = 0;
  }
  if (ctxt.trace_word & 0x8)
    std::printf("LOOP%ld: loop with iterator i = %lld; do { i += %lld; } while( i %s %lld );..  %lld iterations\n",
                (long)loop_number, (long long)(first - step), (long long)step, Cond_Name(cc), (long long)limit,
                (long long)n);
  return n;
}

CNode *counted_loop_initial(const Loop_Shape &loop) {
  if (!loop.bottom_tested() || !loop.entry_pred || !loop.latch->end) return nullptr;
  BB *lb = loop.latch->acir_bb;
  CNode *e = loop.latch->end;
  if (lb->kind != BB_LOGIF || lb->cond != CC_NE || e->kids.size() < 2 || !e->kids[0] || !e->kids[1]) return nullptr;
  CNode *d = e->kids[0];
  int32_t v;
  if (d->kind != NODE_INS || d->opcode != OP_ISUB || d->kids.size() != 2 || !known_const32(e->kids[1], v) || v != 0)
    return nullptr;
  CNode *phi = d->kids[0];
  if (!phi || phi->kind != NODE_PHI || phi->bb != loop.header || phi->kids.size() != 2 || !d->kids[1] ||
      d->kids[1]->kind != NODE_LIT || !known_const32(d->kids[1], v) || v != 1)
    return nullptr;
  const int entry = pred_slot(loop.header, loop.entry_pred);
  CNode *k = entry < 0 ? nullptr : phi->kids[(size_t)entry];
  if (!k || (node_kind_has_block(k->kind) && k->bb && !dominates(k->bb, loop.entry_pred))) return nullptr;
  return k;
}

namespace {

bool in_loop(const std::vector<int> &blocks, const BB_Info *b) {
  for (int i : blocks)
    if (i == b->index) return true;
  return false;
}

// The blocks of the loop that run once in every pass and leave it on a
// test: they dominate the latch and have one successor inside the loop.
std::vector<BB_Info *> exit_tests(const Loop_Shape &loop) {
  std::vector<BB_Info *> out;
  if (!loop.bottom_tested() || !loop.latch || !loop.innermost) return out;
  const std::vector<int> &blocks = ctxt.loops.loops[(size_t)loop.number - 1].blocks;
  for (int b : blocks) {
    BB_Info *e = &ctxt.blocks[(size_t)b];
    if (e == loop.latch || e->acir_bb->kind != BB_LOGIF || succ_count(e) != 2 ||
        !ctxt.dom.dominates(e->index, loop.latch->index) || label_taken(e->acir_bb))
      continue;
    if (in_loop(blocks, succ(e, 0)) != in_loop(blocks, succ(e, 1))) out.push_back(e);
  }
  return out;
}

// A latch that leaves the loop when its test holds branches back on the
// inverse test instead, so that its first successor is the header.
bool turn_latches() {
  bool changed = false;
  for (const Loop_Info &l : ctxt.loops.loops) {
    std::vector<int> back;
    for (int p : ctxt.graph.preds[(size_t)l.header])
      if (ctxt.dom.dominates(l.header, p)) back.push_back(p);
    if (back.size() != 1) continue;
    BB_Info *latch = &ctxt.blocks[(size_t)back[0]];
    BB *lb = latch->acir_bb;
    const int inv = inverse_cond(lb->cond);
    if (lb->kind != BB_LOGIF || succ_count(latch) != 2 || succ(latch, 1)->index != l.header || !inv ||
        !optimisation_allowed(T_BRANCH_SWAPPED))
      continue;
    optimisation_done(latch->end, T_BRANCH_SWAPPED, __LINE__);
    end_as_if(latch, inv, lb->left, lb->right, succ(latch, 1), succ(latch, 0));
    changed = true;
  }
  // A loop entered from a two-way branch gets an empty block on that edge,
  // where the code for the loop's entry alone can go, and a latch leaving
  // into a join one on its exit edge (as the graph's construction gives
  // every fall-through edge into a join).
  bool added = false;
  auto split_edge = [&](BB *from, BB *to) {
    if (label_taken(to) || !Opt_Step_Allowed("extra bb added")) return;
    BB *n = New_BB_After(from);
    n->kind = BB_GOTO;
    n->target = to;
    n->nest = from->nest;
    n->first_line = n->last_line = to->first_line;
    n->first_pos = n->last_pos = to->first_pos;
    if (from->target == to) from->target = n;
    if (from->false_target == to) from->false_target = n;
    added = true;
  };
  for (const Loop_Info &l : ctxt.loops.loops) {
    std::vector<int> outside, back;
    for (int p : ctxt.graph.preds[(size_t)l.header])
      (ctxt.dom.dominates(l.header, p) ? back : outside).push_back(p);
    BB *hb = ctxt.blocks[(size_t)l.header].acir_bb;
    if (outside.size() == 1 && outside[0] != 0) {
      BB_Info *p = &ctxt.blocks[(size_t)outside[0]];
      if (p->acir_bb->kind == BB_LOGIF && succ_count(p) == 2) split_edge(p->acir_bb, hb);
    }
    if (back.size() == 1) {
      BB_Info *latch = &ctxt.blocks[(size_t)back[0]];
      if (latch->acir_bb->kind == BB_LOGIF && succ_count(latch) == 2 && succ(latch, 0)->index == l.header &&
          succ(latch, 1)->index != 0 && pred_count(succ(latch, 1)) > 1)
        split_edge(latch->acir_bb, succ(latch, 1)->acir_bb);
    }
  }
  if (added) {
    PU().bb_count = Renumber_BBs(true);
    ctxt.graph_changed = true;
  }
  if (changed || added) resync_graph();
  return changed || added;
}

}  // namespace

int64_t exit_test_count(const Loop_Shape &loop, BB_Info **at, BB_Info **stay, BB_Info **leave) {
  if (ctxt.level <= 5 || !count_register_usable(loop) || counted_loop_initial(loop)) return 0;
  const std::vector<int> &blocks = ctxt.loops.loops[(size_t)loop.number - 1].blocks;
  for (BB_Info *e : exit_tests(loop)) {
    BB *eb = e->acir_bb;
    CNode *end = e->end;
    if (!end || end->kids.size() < 2 || !end->kids[0] || !end->kids[1] || eb->cond < CC_EQ || eb->cond > CC_ULE)
      continue;
    const bool stays_first = in_loop(blocks, succ(e, 0));
    const int cc = stays_first ? eb->cond : inverse_cond(eb->cond);
    Iter_Info it;
    int32_t i0, lim;
    if (!cc || !cnode_is_iterator(loop, end->kids[0], it) || !known_const32(it.initial, i0) ||
        !known_const32(end->kids[1], lim))
      continue;
    int64_t first = as_compared(cc, i0);
    if (!it.compared_is_phi) first += it.step;
    const int64_t c = loop_trip_count(cc, first, as_compared(cc, lim), it.step, loop.number);
    // One pass leaves no loop to count.
    if (c < 2 || c > 0x7fffffff) continue;
    *at = e;
    *stay = stays_first ? succ(e, 0) : succ(e, 1);
    *leave = stays_first ? succ(e, 1) : succ(e, 0);
    return c;
  }
  return 0;
}

bool plan_loops() {
  bool changed = turn_latches();
  for (const Loop_Shape &loop : loop_shapes()) {
    // Candidates: loops counting with an iterator, not yet in count-down
    // form; then loops in that form with a constant count to unroll.
    if (!loop.bottom_tested()) continue;
    if (!counted_loop_initial(loop)) {
      CNode *end = loop.latch->end;
      Iter_Info it;
      int64_t shifted = 0;
      if (end && end->kids.size() >= 2 && end->kids[0] && end->kids[1] && cnode_is_iterator(loop, end->kids[0], it))
        changed |= convert_loop_to_bdnz(loop);
      else if (end && end->kids.size() >= 2 && end->kids[0] && end->kids[1] &&
               loop.latch->acir_bb->kind == BB_LOGIF && loop.latch->acir_bb->cond >= CC_EQ &&
               loop.latch->acir_bb->cond <= CC_ULE &&
               (shifted = shift_iterator_trip_count(loop, loop.latch->acir_bb->cond, end->kids[0], end->kids[1])) > 0)
        changed |= convert_fixed_loop_to_bdnz(loop, shifted);
      else if (can_unroll_variable_loop(loop) && delay_until_round(4))
        changed |= unroll_variable_loop(loop);
      continue;
    }
    int64_t d = 0, q = 0;
    if (plan_fixed_unroll(loop, d, q) && delay_until_round(2)) changed |= unroll_fixed_loop(loop, d, q);
  }
  if (changed) resync_graph();
  return changed;
}

namespace {

bool value_copy_of(const CNode *v) { return v->kids.size() == 1 && value_root(const_cast<CNode *>(v)) != v; }

// The final value of V, an iterator of the loop or its increment, at the
// start of the loop's exit; its users there and after read it instead.
bool hoist_result(const Loop_Shape &loop, const std::vector<int> &blocks, CNode *v, int64_t count) {
  Iter_Info it;
  if (v->kind != NODE_INS || !is_integer_value(v) || (v->flags & NF_VOLATILE)) return false;
  if (!cnode_is_iterator(loop, v, it)) return false;
  // V is the increment or a copy of it or of the phi.
  const bool of_phi = value_root(v) == it.phi;
  if (v != it.increment && !value_copy_of(v)) return false;
  if (it.increment->kids[1]->kind != NODE_LIT) return false;
  std::vector<std::pair<CNode *, int>> outside;
  for (CNode *u : v->users) {
    if (!u->bb || in_loop(blocks, u->bb)) continue;
    if ((u->kind != NODE_INS && u->kind != NODE_END) || !dominates(loop.exit, u->bb)) return false;
    for (size_t k = 0; k < u->kids.size(); ++k)
      if (u->kids[k] == v) outside.push_back({u, (int)k});
  }
  if (outside.empty()) return false;
  int32_t init;
  const bool init_known = known_const32(it.initial, init);
  if (!init_known && !value_at_end(it.initial, loop.entry_pred)) return false;
  if (!optimisation_allowed(T_RESULT_HOISTED)) return false;
  optimisation_done(v, T_RESULT_HOISTED, __LINE__);
  // The machine's 32-bit arithmetic: the sum wraps as the loop's does.
  int32_t k;
  known_const32(it.increment->kids[1], k);
  const uint32_t steps = (uint32_t)(of_phi ? count - 1 : count);
  const uint32_t total = (uint32_t)k * steps;
  const int32_t line = end_line(loop.entry_pred);
  TN *r = New_TN(4, false, false);
  INS *at_exit;
  if (init_known) {
    const uint32_t sub = it.increment->opcode == OP_ISUB || it.increment->opcode == OP_USUB;
    at_exit = make_ins(OP_ILDLIT, r, {Gen_Lit_TN((int32_t)(sub ? (uint32_t)init - total : (uint32_t)init + total), 4)});
    insert_at_start(loop.exit, at_exit);
  } else {
    TN *first = New_TN(4, false, false);
    append_instruction(loop.entry_pred, make_ins(OP_COPY, first, {it.initial->tn}), line);
    TN *lit = New_TN(4, false, false);
    at_exit = make_ins(it.increment->opcode, r, {first, lit});
    insert_at_start(loop.exit, at_exit);
    insert_at_start(loop.exit, make_ins(OP_ILDLIT, lit, {Gen_Lit_TN((int32_t)total, 4)}));
  }
  CNode *rn = nullptr;
  for (CNode *n : loop.exit->nodes)
    if (n->insch->ins == at_exit) rn = n;
  for (auto [u, slot] : outside) change_kid(u, slot, rn);
  return true;
}

}  // namespace

void hoist_iterated_results() {
  bool changed = false;
  for (const Loop_Shape &loop : loop_shapes()) {
    // Only a loop left by its latch alone ends with the count run out.
    if (!loop.innermost || !loop.simple || !loop.exit) continue;
    CNode *k = counted_loop_initial(loop);
    int32_t n;
    if (!k || !known_const32(k, n) || n <= 0) continue;
    const std::vector<int> &blocks = ctxt.loops.loops[(size_t)loop.number - 1].blocks;
    for (int b : blocks) {
      BB_Info *bi = &ctxt.blocks[(size_t)b];
      if (!ctxt.pdom.dominates(b, loop.header->index)) continue;
      const std::vector<CNode *> nodes = bi->nodes;
      for (CNode *v : nodes) changed |= hoist_result(loop, blocks, v, n);
    }
  }
  if (changed) resync_graph();
}

namespace {

constexpr int T_EXIT_TEST_OTHER_ITERATOR = 255;

// The edge from g to s shows a cc b: g branches to s (its only way in) on
// that test, or its negation on the other way.
bool edge_shows(BB_Info *g, BB_Info *s, int cc, const CNode *a, const CNode *b) {
  BB *gb = g->acir_bb;
  if (gb->kind != BB_LOGIF || succ_count(g) != 2 || succ(g, 0) == succ(g, 1) || !g->end || g->end->kids.size() < 2 ||
      gb->cond < CC_EQ || gb->cond > CC_ULE)
    return false;
  const int shown = succ(g, 0) == s ? gb->cond : inverse_cond(gb->cond);
  const CNode *g0 = g->end->kids[0], *g1 = g->end->kids[1];
  if (!g0 || !g1) return false;
  return (shown == cc && same_value(g0, a) && same_value(g1, b)) ||
         (shown == mirrored_cond(cc) && same_value(g0, b) && same_value(g1, a));
}

// On the way into the loop a test showed initial cc limit: a block on the
// chain of single predecessors above the block entering the loop branched
// towards it on that test.
bool entered_when(const Loop_Shape &loop, int cc, const CNode *initial, const CNode *limit) {
  BB_Info *s = loop.entry_pred;
  for (int depth = 0; depth < 8 && pred_count(s) == 1; ++depth) {
    BB_Info *g = &ctxt.blocks[(size_t)ctxt.graph.preds[(size_t)s->index][0]];
    if (g == s || g == loop.header) return false;
    if (edge_shows(g, s, cc, initial, limit)) return true;
    s = g;
  }
  return false;
}

// Whether the iterator's cycle (its phi and increment) is read by nothing
// but itself and the block end `end`.
bool read_only_by_test(const Iter_Info &it, const CNode *end) {
  for (const CNode *u : it.phi->users)
    if (u != it.increment && u != end) return false;
  for (const CNode *u : it.increment->users)
    if (u != it.phi && u != end) return false;
  return true;
}

// The block before the loop's header that every entry into it passes and
// that leads only to the header; null when there is none.
BB_Info *sole_entry_block(const Loop_Info &l) {
  int found = -1;
  for (int p : ctxt.graph.preds[(size_t)l.header]) {
    if (std::find(l.blocks.begin(), l.blocks.end(), p) != l.blocks.end()) continue;
    if (found >= 0) return nullptr;
    found = p;
  }
  if (found <= 0 || ctxt.graph.succs[(size_t)found].size() != 1) return nullptr;
  return &ctxt.blocks[(size_t)found];
}

// Where the new limit of an exit test is made: the block entering the
// loop, or the entering block of the outermost loop around it at whose end
// each value it is made from is a known constant or already held (a copy
// made inside the outer loop is read at its source: the limit reads only
// the low word). The limit is then made once, not on each entry into the
// inner loop (the late steps run after the rounds that move invariant code
// out). The values are replaced by the ones read there.
BB_Info *limit_block(const Loop_Shape &loop, std::vector<CNode *> &values) {
  BB_Info *at = loop.entry_pred;
  for (int l = ctxt.loops.loops[(size_t)loop.number - 1].parent; l >= 0; l = ctxt.loops.loops[(size_t)l].parent) {
    BB_Info *b = sole_entry_block(ctxt.loops.loops[(size_t)l]);
    if (!b || !dominates(b, loop.entry_pred)) break;
    std::vector<CNode *> there = values;
    for (CNode *&x : there) {
      int32_t v;
      if (!x || known_const32(x, v) || value_at_end(x, b)) continue;
      CNode *r = x;
      for (int steps = 0; r && steps < 100 && !value_at_end(r, b); ++steps)
        r = value_root(r) != r ? r->kids[0] : nullptr;
      if (!r || !r->tn || r->tn->size != 4 || !value_at_end(r, b)) return at;
      x = r;
    }
    values = there;
    at = b;
  }
  return at;
}

// The exit test of block e: an iterator stepping by 1 (or -1) compared
// with an invariant limit, the loop going on while it is below (above)
// the limit, its cycle read by nothing else; the test gets another
// iterator of the same step instead. Each pass the tested value moves one
// on from one that was below the limit (from the first value, which a test
// before the loop showed below it, then from the value that kept the loop
// going), so it is at most the limit and the loop leaves exactly when it
// reaches it: the test is one of equality. Two iterators stepping alike
// keep their difference, so x == limit is y == limit - (x0 - y0) in the
// machine's 32-bit arithmetic, whatever wraps. The old iterator then goes.
bool test_other_iterator(const Loop_Shape &loop, const std::vector<int> &blocks, BB_Info *e) {
  BB *eb = e->acir_bb;
  CNode *end = e->end;
  if (eb->kind != BB_LOGIF || succ_count(e) != 2 || label_taken(eb) || !end || end->kids.size() != 2 ||
      !end->kids[0] || !end->kids[1] || eb->cond < CC_EQ || eb->cond > CC_ULE)
    return false;
  const bool stays_first = in_loop(blocks, succ(e, 0));
  if (stays_first == in_loop(blocks, succ(e, 1))) return false;
  int cc = stays_first ? eb->cond : inverse_cond(eb->cond);
  int side = 0;  // which kid is the iterator
  Iter_Info a;
  if (!cnode_is_iterator(loop, end->kids[0], a)) {
    if (!cnode_is_iterator(loop, end->kids[1], a)) return false;
    side = 1;
    cc = mirrored_cond(cc);
  }
  CNode *x = end->kids[(size_t)side], *limit = end->kids[(size_t)(1 - side)];
  const bool of_phi = x == a.phi;
  if (!of_phi && x != a.increment) return false;
  if (!(a.step == 1 && (cc == CC_LT || cc == CC_ULT)) && !(a.step == -1 && (cc == CC_GT || cc == CC_UGT))) return false;
  if (!is_integer_value(limit) || !is_integer_value(a.initial) || (limit->flags & NF_VOLATILE)) return false;
  if (node_kind_has_block(limit->kind) && limit->bb && in_loop(blocks, limit->bb)) return false;
  if (!read_only_by_test(a, end) || !in_loop(blocks, a.increment->bb) || !dominates(a.increment->bb, e)) return false;
  // The first value tested: the initial value below the limit for the
  // increment; for the phi itself, at most the limit would do as well.
  const int or_equal = cc == CC_LT ? CC_LE : cc == CC_ULT ? CC_ULE : cc == CC_GT ? CC_GE : CC_UGE;
  if (!entered_when(loop, cc, a.initial, limit) && !(of_phi && entered_when(loop, or_equal, a.initial, limit)))
    return false;
  int32_t v;
  if (!known_const32(limit, v) && !value_at_end(limit, loop.entry_pred)) return false;
  if (!known_const32(a.initial, v) && !value_at_end(a.initial, loop.entry_pred)) return false;
  for (CNode *p : loop.header->phis) {
    Iter_Info b;
    if (p == a.phi || p->kind != NODE_PHI || !cnode_is_iterator(loop, p, b) || b.phi != p || b.step != a.step ||
        !is_integer_value(b.increment) || !in_loop(blocks, b.increment->bb))
      continue;
    CNode *y = of_phi ? b.phi : b.increment;
    TN *ytn = value_at_end(y, e);
    if (!ytn || ytn->size != 4 || !is_integer_value(b.initial)) continue;
    int32_t b0 = 0;
    const bool b0_known = known_const32(b.initial, b0);
    if (!b0_known && !value_at_end(b.initial, loop.entry_pred)) continue;
    if (!optimisation_allowed(T_EXIT_TEST_OTHER_ITERATOR)) return false;
    optimisation_done(end, T_EXIT_TEST_OTHER_ITERATOR, __LINE__);
    std::vector<CNode *> values = {limit, a.initial, b0_known && b0 == 0 ? nullptr : b.initial};
    BB_Info *at = limit_block(loop, values);
    const int32_t line = end_line(at);
    TN *l = load_at_end_of(at, values[0], line), *a0 = load_at_end_of(at, values[1], line);
    TN *bound = New_TN(4, false, false);
    append_instruction(at, make_ins(OP_USUB, bound, {l, a0}), line);
    if (!b0_known || b0 != 0) {
      TN *sum = New_TN(4, false, false);
      append_instruction(at, make_ins(OP_UADD, sum, {bound, load_at_end_of(at, values[2], line)}), line);
      bound = sum;
    }
    const int eq = stays_first ? CC_NE : CC_EQ;
    end_as_if(e, eq, ytn, bound, succ(e, 0), succ(e, 1));
    return true;
  }
  return false;
}

}  // namespace

void exit_tests_on_other_iterators() {
  bool changed = false;
  for (const Loop_Shape &loop : loop_shapes()) {
    if (!loop.innermost || !loop.bottom_tested() || !loop.entry_pred || !loop.latch) continue;
    const std::vector<int> &blocks = ctxt.loops.loops[(size_t)loop.number - 1].blocks;
    std::vector<BB_Info *> tests = exit_tests(loop);
    tests.push_back(loop.latch);
    for (BB_Info *e : tests) changed |= test_other_iterator(loop, blocks, e);
  }
  if (changed) resync_graph();
}
