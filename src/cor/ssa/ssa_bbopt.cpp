// Block optimisations on the SSA graph. Each stage edits block exits in
// the ACIR and rebuilds the graph when it changed one (ssa_blocks.h).
#include "cor/ssa/ssa_bbopt.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_copies.h"
#include "cor/ssa/ssa_diamonds.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"

namespace {

constexpr int T_LITERAL_TO_RHS = 62;
constexpr int T_EMPTY_LOOP_TAKEN = 66;
constexpr int T_EMPTY_LOOP_FALLS = 67;
constexpr int T_COMPACT_GOTOS = 217;
constexpr int T_REMOVE_EMPTY_BRANCHES = 312;
constexpr int T_LOOP_BACK_EDGE = 332;
constexpr int T_MERGED_PHI_KIDS = 314;
constexpr int T_THREE_PREDS = 292;
constexpr int T_SPECIALISE_LOGIF = 319;
constexpr int T_SPECIALISE_VARGOTO = 360;
constexpr int T_COMPARE_LITERAL = 220;
constexpr int T_BOOLEAN_BYPASSED = 40;
constexpr int T_ZERO_REMAINDER_TEST = 164;
constexpr int T_COMPARE_EXTEND_REMOVED = 167;

void stage(const char *label) {
  if (trace_on()) std::printf("%s\n", label);
}

const std::vector<int> &succs(const BB_Info *b) { return ctxt.graph.succs[(size_t)b->index]; }
BB_Info *block(int i) { return &ctxt.blocks[(size_t)i]; }

bool compare_block(const BB_Info *b) {
  return b->acir_bb->kind == BB_LOGIF && b->end && b->end->kids.size() >= 2 && b->end->kids[0] && b->end->kids[1];
}

// The successor S takes when entered from P, or null: a goto's target,
// or the answer of a compare (or the target of an indirect jump) whose
// operands are known once S's phis are read for the edge from P.
BB_Info *specialise_logif_bb(BB_Info *p, BB_Info *s) {
  const auto &sx = succs(s);
  BB *sb = s->acir_bb;
  if (sb->kind == BB_GOTO) return sx.size() == 1 ? block(sx[0]) : nullptr;
  // Only a compare or an indirect jump can be decided: the join after a
  // switch of many cases is entered from each case and is not searched.
  if (sb->kind != BB_LOGIF && sb->kind != BB_VARGOTO) return nullptr;
  const auto &pr = ctxt.graph.preds[(size_t)s->index];
  int i = -1;
  for (size_t k = 0; k < pr.size(); ++k)
    if (pr[k] == p->index) i = (int)k;
  if (i < 0 || !s->end) return nullptr;
  auto for_edge = [&](CNode *x) {
    return x && x->kind == NODE_PHI && x->bb == s && x->kids.size() == pr.size() ? x->kids[(size_t)i] : x;
  };
  BB_Info *answer = nullptr;
  if (sb->kind == BB_LOGIF && sx.size() == 2 && s->end->kids.size() >= 2) {
    int32_t a, b;
    if (!known_const32(for_edge(s->end->kids[0]), a) || !known_const32(for_edge(s->end->kids[1]), b)) return nullptr;
    const int r = evaluate_cond(sb->cond, a, b);
    if (r < 0 || !optimisation_allowed(T_SPECIALISE_LOGIF)) return nullptr;
    optimisation_done(s->end, T_SPECIALISE_LOGIF, __LINE__);
    BB *to = r ? sb->target : sb->false_target;
    answer = block(sx[0])->acir_bb == to ? block(sx[0]) : block(sx[1]);
    if (ctxt.trace_word & 0x2)
      std::printf("specialise_logif_bb BB%ld: \tBB%d-->BB%ld-->BB%ld\t(analysis only)\n", (long)s->index, p->index,
                  (long)s->index, (long)answer->index);
    return answer;
  }
  if (sb->kind == BB_VARGOTO && !sx.empty() && !s->end->kids.empty()) {
    int32_t v;
    const std::vector<BB *> targets = Vargoto_Successors(sb);
    if (!known_const32(for_edge(s->end->kids[0]), v) || (uint32_t)v >= targets.size() ||
        !optimisation_allowed(T_SPECIALISE_VARGOTO))
      return nullptr;
    for (int x : sx)
      if (block(x)->acir_bb == targets[(size_t)v]) answer = block(x);
    if (!answer) return nullptr;
    optimisation_done(s->end, T_SPECIALISE_VARGOTO, __LINE__);
    if (ctxt.trace_word & 0x2)
      std::printf("specialise_vargoto_bb BB%ld: \tBB%ld-->BB%ld-->BB%ld\t(analysis only)\n", (long)s->index,
                  (long)p->index, (long)s->index, (long)answer->index);
  }
  return answer;
}

int depth(const BB_Info *b) { return ctxt.loops.depth_of(b->index); }

// Where the edge P -> S can lead instead, through empty decided blocks.
BB_Info *thread_edge(BB_Info *p, BB_Info *s) {
  BB_Info *const start = s;
  BB_Info *t = specialise_logif_bb(p, s);
  for (int passed = 0; t && s->nodes.empty(); ++passed) {
    if (passed >= 100) return start;
    if (depth(t) != depth(s) || depth(p) != depth(s) || label_taken(s->acir_bb) || t == s) break;
    p = s;
    s = t;
    t = specialise_logif_bb(p, s);
  }
  return s;
}

// Edges into empty blocks whose exit the edge decides go where those
// blocks lead.
bool remove_empty_branches2() {
  if (trace_on()) std::printf("remove_empty_branches2\n");
  struct Retarget {
    BB_Info *b, *t0, *t1;
  };
  std::vector<Retarget> work;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    BB *bb = b->acir_bb;
    if (!block_reached(b) || (bb->kind != BB_GOTO && bb->kind != BB_LOGIF) || succs(b).empty()) continue;
    auto info = [&](BB *t) -> BB_Info * {
      for (int x : succs(b))
        if (block(x)->acir_bb == t) return block(x);
      return nullptr;
    };
    BB_Info *s0 = info(bb->target), *s1 = bb->kind == BB_LOGIF ? info(bb->false_target) : nullptr;
    if (!s0 || (bb->kind == BB_LOGIF && !s1)) continue;
    BB_Info *t0 = thread_edge(b, s0), *t1 = s1 ? thread_edge(b, s1) : nullptr;
    if (t0 != s0 || t1 != s1) work.push_back({b, t0, t1});
  }
  bool changed = false;
  for (const Retarget &r : work) {
    if (!optimisation_allowed(T_REMOVE_EMPTY_BRANCHES)) continue;
    optimisation_done(r.b->end, T_REMOVE_EMPTY_BRANCHES, __LINE__);
    BB *bb = r.b->acir_bb;
    if (bb->kind == BB_GOTO || r.t0 == r.t1) end_as_goto(r.b, r.t0);
    else end_as_if(r.b, bb->cond, bb->left, bb->right, r.t0, r.t1);
    changed = true;
  }
  if (changed) resync_graph();
  return changed;
}

// A goto back to a loop header that only tests takes the header's test:
// the loop then tests at its bottom.
bool specialise_loop_back_edges() {
  bool changed = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *g = block((int)i);
    const int l = ctxt.loops.innermost[i];
    if (l < 0 || !block_reached(g) || g->acir_bb->kind != BB_GOTO || succs(g).size() != 1) continue;
    BB_Info *h = block(ctxt.loops.loops[(size_t)l].header);
    if (succs(g)[0] != h->index || h == g || !h->nodes.empty() || h->acir_bb->kind != BB_LOGIF ||
        succs(h).size() != 2 || label_taken(h->acir_bb))
      continue;
    if (!optimisation_allowed(T_LOOP_BACK_EDGE)) continue;
    optimisation_done(g->end, T_LOOP_BACK_EDGE, __LINE__);
    BB *hb = h->acir_bb;
    BB_Info *t = block(succs(h)[0])->acir_bb == hb->target ? block(succs(h)[0]) : block(succs(h)[1]);
    BB_Info *f = t == block(succs(h)[0]) ? block(succs(h)[1]) : block(succs(h)[0]);
    end_as_if(g, hb->cond, hb->left, hb->right, t, f);
    g->acir_bb->branch_flags = hb->branch_flags;
    changed = true;
  }
  if (changed) resync_graph();
  return changed;
}

// A join of three gotos, two of them from the inner branch of a nested
// test, gets a block that merges those two first.
bool three_preds_to_two() {
  bool changed = false;
  std::vector<std::pair<BB_Info *, BB_Info *>> merges;  // (P1, P2)
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *j = block((int)i);
    const auto &pr = ctxt.graph.preds[i];
    if (pr.size() != 3 || !block_reached(j)) continue;
    BB_Info *p[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      p[k] = block(pr[(size_t)k]);
      ok &= p[k]->acir_bb->kind == BB_GOTO && ctxt.graph.preds[(size_t)p[k]->index].size() == 1 &&
            succs(p[k]).size() == 1;
    }
    if (!ok || p[1] == p[2]) continue;
    const int q = ctxt.graph.preds[(size_t)p[1]->index][0], a = ctxt.graph.preds[(size_t)p[0]->index][0];
    if (q == p[1]->index || q == p[2]->index || block(a)->acir_bb->kind != BB_LOGIF ||
        block(q)->acir_bb->kind != BB_LOGIF || ctxt.graph.preds[(size_t)q].size() != 1 ||
        ctxt.graph.preds[(size_t)q][0] != a || ctxt.graph.preds[(size_t)p[2]->index][0] != q)
      continue;
    if (!optimisation_allowed(T_THREE_PREDS)) continue;
    optimisation_done(j->end ? j->end : p[0]->end, T_THREE_PREDS, __LINE__);
    merges.push_back({p[1], p[2]});
  }
  for (auto [p1, p2] : merges) {
    BB *b2 = p2->acir_bb;
    BB *n = New_BB_After(b2);
    n->kind = BB_GOTO;
    n->target = b2->target;
    n->nest = b2->nest;
    n->loop = b2->loop;
    n->first_line = n->last_line = b2->last_line;
    n->first_pos = n->last_pos = b2->last_pos;
    b2->target = n;
    p1->acir_bb->target = n;
    changed = true;
  }
  if (changed) {
    PU().bb_count = Renumber_BBs(true);
    ctxt.optimisation_happens = true;
    resync_graph();
  }
  return changed;
}

// The first value of a chain of same-size copies inside one block.
CNode *copy_chain_root_in_bb(CNode *x) {
  for (int steps = 0; steps < 100 && x && x->kind == NODE_INS && x->opcode == OP_COPY && x->kids.size() == 1 &&
                      x->kids[0] && x->kids[0]->kind == NODE_INS && x->kids[0]->bb == x->bb && x->kids[0]->tn &&
                      x->kids[0]->tn->size == x->tn->size;
       ++steps)
    x = x->kids[0];
  return x;
}

bool same_register_kind(const TN *a, const TN *b) {
  return a->size == b->size && ((a->flags ^ b->flags) & (TN_FLOAT | TN_VECTOR | 0x2000000u)) == 0;
}

// The TN holds the node's value at the end of the block.
bool holds_at_end(CNode *x, BB_Info *b) {
  if (x->kind == NODE_LIT) return true;
  return tn_followed(x->tn) && reaching_def_at_end(b, x->tn, false) == x;
}

// A phi whose inputs are one operation on different operands becomes
// that operation at the join on phis of the operands.
bool merge_phi(BB_Info *j, CNode *r) {
  const auto &pr = ctxt.graph.preds[(size_t)j->index];
  if (r->users.empty() || r->kids.size() != pr.size() || !r->kids[0]) return false;
  CNode *d = copy_chain_root_in_bb(r->kids[0]);
  if (!d || d->kind != NODE_INS || !integer_opcode(d->opcode) || (d->flags & NF_VOLATILE) || d->users.size() != 1 ||
      d->kids.size() > 4 || d->kids.empty() || !same_register_kind(d->tn, r->tn))
    return false;
  const size_t k = d->kids.size(), n = pr.size();
  std::vector<CNode *> roots{d};
  for (size_t l = 1; l < n; ++l) {
    CNode *x = r->kids[l] ? copy_chain_root_in_bb(r->kids[l]) : nullptr;
    if (!x || x == d || x->kind != NODE_INS || x->opcode != d->opcode || x->kids.size() != k ||
        (x->flags & NF_VOLATILE) || x->users.size() != 1 || !same_register_kind(x->tn, r->tn))
      return false;
    roots.push_back(x);
  }
  std::vector<bool> shared(k, true);
  for (size_t i = 0; i < k; ++i)
    for (size_t l = 0; l < n; ++l) {
      CNode *a = roots[0]->kids[i], *b = roots[l]->kids[i];
      if (!a || !b) return false;
      const bool same = a == b || (a->kind == NODE_LIT && b->kind == NODE_LIT && a->tn == b->tn);
      if ((a->kind == NODE_LIT || b->kind == NODE_LIT) && !same) return false;
      if (!same && !same_register_kind(a->tn, b->tn)) return false;
      if (!same) shared[i] = false;
      if (!holds_at_end(b, block(pr[l]))) return false;
    }
  // Operands that trade places between the arms (a > b ? a - b : b - a):
  // the joined operation would read phis of swapped values, copies in
  // every arm where each arm had one result copy.
  for (size_t i = 0; i < k; ++i)
    for (size_t m = 0; m < k; ++m)
      for (size_t l = 1; l < n && m != i && !shared[i] && !shared[m]; ++l)
        if (nodes_equal(simple_copy_root(roots[l]->kids[i]), simple_copy_root(roots[0]->kids[m]))) return false;
  if (!optimisation_allowed(T_MERGED_PHI_KIDS)) return false;
  optimisation_done(r, T_MERGED_PHI_KIDS, __LINE__);
  std::vector<TN *> ops(k);
  for (size_t i = 0; i < k; ++i) {
    if (shared[i]) {
      ops[i] = d->kids[i]->tn;
      continue;
    }
    const TN *like = d->kids[i]->tn;
    ops[i] = New_TN(like->size, (like->flags & TN_FLOAT) != 0, (like->flags & TN_VECTOR) != 0);
    for (size_t l = 0; l < n; ++l) append_instruction(block(pr[l]), make_ins(OP_COPY, ops[i], {roots[l]->kids[i]->tn}), 0);
  }
  INS *op = Gen_INS((int)k);
  op->opcode = d->opcode;
  op->source = d->insch->ins->source;
  op->result = r->tn;
  for (size_t i = 0; i < k; ++i) op->ops[i] = ops[i];
  insert_at_start(j, op);
  return true;
}

bool merge_duplicate_phi_kids() {
  if (ctxt.live_insns >= 5000) return false;
  bool changed = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *j = block((int)i);
    const auto &pr = ctxt.graph.preds[i];
    if (pr.size() < 2 || !block_reached(j) || ctxt.loops.depth_of(pr[0]) != ctxt.loops.depth_of(pr[1])) continue;
    // One phi per join and step: the join's start changes with it.
    for (CNode *r : j->phis)
      if (merge_phi(j, r)) {
        changed = true;
        break;
      }
  }
  if (changed) resync_graph();
  return changed;
}

// Goto chains: a block whose only successor has no other predecessor
// takes that block's instructions and exit.
bool compact_gotos() {
  stage("compact goto bbs");
  bool changed = false;
  std::vector<int> npreds(ctxt.blocks.size());
  std::vector<std::vector<int>> succ_of(ctxt.blocks.size());
  for (size_t i = 0; i < ctxt.blocks.size(); ++i) {
    npreds[i] = (int)ctxt.graph.preds[i].size();
    succ_of[i] = ctxt.graph.succs[i];
  }
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    if (!block_reached(b)) continue;
    for (;;) {
      BB *bb = b->acir_bb;
      if (bb->kind != BB_GOTO || succ_of[i].size() != 1) break;
      const int si = succ_of[i][0];
      if (si <= 1 || si == (int)i || npreds[(size_t)si] != 1) break;
      BB_Info *s = block(si);
      BB *sb = s->acir_bb;
      if (sb->kind == BB_VARGOTO || succ_of[(size_t)si].size() > 2 || label_taken(sb) || !s->phis.empty()) break;
      if (!optimisation_allowed(T_COMPACT_GOTOS)) break;
      optimisation_done(b->end, T_COMPACT_GOTOS, __LINE__);
      append_instructions(b, s);
      changed = true;
      if (succ_of[(size_t)si].empty()) break;  // s stays behind, empty
      optimisation_done(b->end, T_COMPACT_GOTOS, __LINE__);
      take_exit(b, s);
      succ_of[i] = succ_of[(size_t)si];
      succ_of[(size_t)si].clear();
      if (succ_of[i].size() != 1) break;
    }
  }
  if (changed) resync_graph();
  return changed;
}

// The compare's operands exchanged, under the mirrored condition.
bool literal_to_rhs(BB_Info *b) {
  const int cc = mirrored_cond(b->acir_bb->cond);
  if (!cc || !optimisation_allowed(T_LITERAL_TO_RHS)) return false;
  optimisation_done(b->end, T_LITERAL_TO_RHS, __LINE__);
  CNode *k0 = b->end->kids[0], *k1 = b->end->kids[1];
  change_kid(b->end, 0, k1);
  change_kid(b->end, 1, k0);
  b->acir_bb->cond = cc;
  b->acir_bb->cmp_tree = nullptr;
  return true;
}

// The compare instructions take a signed 16-bit immediate, the unsigned
// compares an unsigned one.
bool fits_compare(int cc, int32_t v) {
  return cc >= CC_UGT && cc <= CC_ULE ? v >= 0 && v <= 0xffff : v >= -32768 && v <= 32767;
}

bool is_literal_leaf(const CNode *x) { return x->kind == NODE_LIT && (x->tn->flags & TN_LIT); }

struct Diamond {
  BB_Info *t, *l, *r, *j;
};

// A block with one successor that is a plain goto.
BB_Info *goto_target(const BB_Info *b) {
  return b->acir_bb->kind == BB_GOTO && succs(b).size() == 1 ? block(succs(b)[0]) : nullptr;
}

// The two-way branch of b with its arms meeting at one join: both arms
// gotos to it (a diamond), or one arm a goto to the other successor (a
// triangle, the test block standing for the missing arm).
void add_diamond(BB_Info *b, std::vector<Diamond> &out) {
  BB *bb = b->acir_bb;
  if (succs(b).size() != 2 || bb->target == bb->false_target) return;
  BB_Info *s0 = block(succs(b)[0]), *s1 = block(succs(b)[1]);
  if (s0->acir_bb != bb->target) std::swap(s0, s1);
  if (s0->acir_bb != bb->target || s1->acir_bb != bb->false_target) return;
  BB_Info *j0 = goto_target(s0), *j1 = goto_target(s1);
  if (j0 && j0 == j1 && j0 != b && s0->phis.empty() && s1->phis.empty()) out.push_back({b, s0, s1, j0});
  else if (j0 == s1 && s1 != b) out.push_back({b, s0, b, s1});
  else if (j1 == s0 && s0 != b) out.push_back({b, b, s1, s0});
}

// Diamonds whose blocks an earlier one edited wait for the next round.
bool optimise_diamonds(const std::vector<Diamond> &list) {
  std::unordered_set<const BB_Info *> edited;
  bool changed = false;
  for (const Diamond &d : list) {
    if (edited.count(d.t) || edited.count(d.l) || edited.count(d.r) || edited.count(d.j)) continue;
    if (!optimise_diamond(d.t, d.l, d.r, d.j)) continue;
    edited.insert({d.t, d.l, d.r, d.j});
    changed = true;
  }
  return changed;
}

// The value y a 0/1 value g is the zero test of: g = cntlzw(y) >> 5, as a
// rotate and mask (rlwinm 27,31,31) or as the shift it is folded from.
CNode *zero_tested(const CNode *g) {
  int32_t sh, mb, me, v;
  if (!g || g->kind != NODE_INS || !g->tn || g->tn->size != 4 || g->kids.empty()) return nullptr;
  const bool rotate = rlinm_fields(g, sh, mb, me) && sh == 27 && mb == 31 && me == 31;
  const bool shift = g->opcode == OP_LSHR && g->kids.size() == 2 && known_const32(g->kids[1], v) && v == 5;
  const CNode *lead = rotate || shift ? g->kids[0] : nullptr;
  if (!lead || lead->kind != NODE_INS || lead->opcode != OP_LEAD0 || lead->kids.size() != 1 || !lead->tn ||
      lead->tn->size != 4)
    return nullptr;
  return lead->kids[0];
}

// A branch on a boolean made from a zero test (C++ converts a condition
// to bool: cntlzw, srwi, xori) branches on the tested value itself.
bool bypass_boolean_generation(BB_Info *b) {
  const int cc = b->acir_bb->cond;
  int32_t v;
  if ((cc != CC_EQ && cc != CC_NE) || label_taken(b->acir_bb) || !known_const32(b->end->kids[1], v) || v != 0)
    return false;
  const CNode *g = b->end->kids[0];
  bool flipped = false;
  if (g && g->kind == NODE_INS && g->opcode == OP_BXOR && g->kids.size() == 2 && known_const32(g->kids[1], v) &&
      v == 1)
    g = g->kids[0], flipped = true;
  CNode *y = zero_tested(g);
  if (!y || !y->tn || y->tn->size != 4 || (y->tn->flags & (TN_FLOAT | TN_VECTOR)) ||
      reaching_def_at_end(b, y->tn, false) != y || !optimisation_allowed(T_BOOLEAN_BYPASSED))
    return false;
  optimisation_done(b->end, T_BOOLEAN_BYPASSED, __LINE__);
  change_kid(b->end, 0, y);
  b->acir_bb->cond = (cc == CC_NE) != flipped ? CC_EQ : CC_NE;
  b->acir_bb->cmp_tree = nullptr;
  return true;
}

// An unsigned remainder by an odd constant c tested against zero: c
// divides x exactly when x times c's inverse modulo 2^32 is at most
// (2^32 - 1) / c (the multiples of c are the only values the inverse
// maps into that range). One multiply and a compare replace the
// quotient's multiply-high, the fix-up and the multiply back.
bool zero_remainder_test(BB_Info *b) {
  const int cc = b->acir_bb->cond;
  int32_t v;
  if ((cc != CC_EQ && cc != CC_NE) || !known_const32(b->end->kids[1], v) || v != 0) return false;
  CNode *m = b->end->kids[0];
  if (!m || m->kind != NODE_INS || m->opcode != OP_UMOD || m->kids.size() != 2 || !m->tn || m->tn->size != 4 ||
      (m->tn->flags & (TN_FLOAT | TN_VECTOR)) || (m->flags & NF_VOLATILE) || m->users.size() != 1)
    return false;
  CNode *x = m->kids[0];
  int32_t c32;
  if (!x || !x->tn || x->tn->size != 4 || !is_integer_value(x) || !known_const32(m->kids[1], c32)) return false;
  const uint32_t c = (uint32_t)c32;
  if (c < 3 || !(c & 1) || !optimisation_allowed(T_ZERO_REMAINDER_TEST)) return false;
  optimisation_done(b->end, T_ZERO_REMAINDER_TEST, __LINE__);
  uint32_t inv = c;  // Newton's steps double the correct low bits: 3, 6, 12, 24, 48
  for (int i = 0; i < 4; ++i) inv *= 2 - c * inv;
  TN *inv_tn = New_TN(4, false, false), *prod = New_TN(4, false, false), *lim = New_TN(4, false, false);
  TN *inv_lit = Gen_Lit_TN((int32_t)inv, 4), *lim_lit = Gen_Lit_TN((int32_t)(0xffffffffu / c), 4);
  CNode *k = insert_before(m, make_ins(OP_ILDLIT, inv_tn, {inv_lit}));
  k->kids = {leaf_node(inv_lit)};
  attach_uses(k);
  CNode *p = insert_before(m, make_ins(OP_UMPY, prod, {x->tn, inv_tn}));
  p->kids = {x, k};
  attach_uses(p);
  CNode *l = insert_before(m, make_ins(OP_ILDLIT, lim, {lim_lit}));
  l->kids = {leaf_node(lim_lit)};
  attach_uses(l);
  change_kid(b->end, 0, p);
  change_kid(b->end, 1, l);
  b->acir_bb->cond = cc == CC_EQ ? CC_ULE : CC_UGT;
  b->acir_bb->cmp_tree = nullptr;
  return true;
}

// A byte whose register holds it zero-extended: its load, or its zero
// extension.
bool zero_extended_byte(const CNode *x) {
  return x && x->kind == NODE_INS && x->tn && x->tn->size == 4 && !(x->tn->flags & (TN_FLOAT | TN_VECTOR)) &&
         !(x->flags & NF_VOLATILE) && (x->opcode == OP_LOADUBYTE || x->opcode == OP_ZEXT14);
}

// x == y on the sign extensions of two bytes holds exactly when it holds
// on their zero extensions, which their loads leave in the registers: the
// compare reads those, and the extensions (extsb) go when nothing else
// reads them. A literal takes its low byte. (A signed halfword load is
// one lha: nothing to gain there.)
bool compare_extends_removed(BB_Info *b) {
  const int cc = b->acir_bb->cond;
  if ((cc != CC_EQ && cc != CC_NE) || label_taken(b->acir_bb)) return false;
  CNode *k0 = b->end->kids[0], *k1 = b->end->kids[1];
  if (!k0 || k0->kind != NODE_INS || k0->opcode != OP_SEXT14 || k0->kids.size() != 1 || !k0->tn || k0->tn->size != 4)
    return false;
  CNode *x = k0->kids[0], *y = nullptr;
  TN *lit = nullptr;
  int32_t v;
  if (!zero_extended_byte(x) || reaching_def_at_end(b, x->tn, false) != x) return false;
  if (is_literal_leaf(k1) && known_const32(k1, v)) {
    // A literal outside the byte's range never equals it: left as it is.
    if (v < -0x80 || v > 0x7f) return false;
    lit = Gen_Lit_TN(v & 0xff, 4);
  } else if (k1 && k1->kind == NODE_INS && k1->opcode == OP_SEXT14 && k1->kids.size() == 1 && k1->tn &&
             k1->tn->size == 4) {
    y = k1->kids[0];
    if (!zero_extended_byte(y) || reaching_def_at_end(b, y->tn, false) != y) return false;
  } else {
    return false;
  }
  if (!optimisation_allowed(T_COMPARE_EXTEND_REMOVED)) return false;
  optimisation_done(b->end, T_COMPARE_EXTEND_REMOVED, __LINE__);
  change_kid(b->end, 0, x);
  change_kid(b->end, 1, y ? y : leaf_node(lit));
  b->acir_bb->cmp_tree = nullptr;
  return true;
}

void rewrite_compares() {
  stage("logifs and loops");
  std::vector<Diamond> diamonds;
  std::unordered_set<const BB_Info *> latches;
  for (const Loop_Shape &l : loop_shapes())
    if (l.bottom_tested()) latches.insert(l.latch);
  const std::vector<Loop_Shape> loops = loop_shapes();
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    if (!block_reached(b) || !compare_block(b)) continue;
    const int cc = b->acir_bb->cond;
    if (cc < CC_EQ || cc > CC_ULE) {
      if (!latches.count(b)) add_diamond(b, diamonds);
      continue;
    }
    CNode *k0 = b->end->kids[0], *k1 = b->end->kids[1];
    int32_t v;
    if (!is_literal_leaf(k1) && is_integer_value(k1) && known_const32(k1, v) && fits_compare(cc, v) &&
        optimisation_allowed(T_COMPARE_LITERAL)) {
      optimisation_done(b->end, T_COMPARE_LITERAL, __LINE__);
      change_kid(b->end, 1, leaf_node(Gen_Lit_TN(v, 4)));
      b->acir_bb->cmp_tree = nullptr;
      k1 = b->end->kids[1];
    }
    int32_t w;
    if (known_const32(k0, v) && !known_const32(k1, w)) {
      literal_to_rhs(b);
      continue;
    }
    while (bypass_boolean_generation(b)) k0 = b->end->kids[0];
    if (compare_extends_removed(b)) k0 = b->end->kids[0];
    if (zero_remainder_test(b)) k0 = b->end->kids[0];
    if (!latches.count(b)) {
      add_diamond(b, diamonds);
      continue;
    }
    // A loop's latch compares its iterator first.
    for (const Loop_Shape &l : loops) {
      if (l.latch != b || !l.bottom_tested()) continue;
      Iter_Info it;
      if (!cnode_is_iterator(l, k0, it) && cnode_is_iterator(l, k1, it)) literal_to_rhs(b);
      if (ctxt.trace_word & 0x8)
        std::printf("\n%s LOOP%ld in=%ld sh=%ld uc=%ld checking for bdnz optimisations\n", ctxt.routine,
                    (long)l.number, (long)l.innermost, (long)l.simple, (long)l.uses_count_register);
    }
  }
  if (optimise_diamonds(diamonds)) resync_graph();
}

}  // namespace

void basic_block_optimisations() {
  stage("basic_block_optimisations");
  plan_loops();
  remove_empty_branches2();
  if (gate.round <= 2) three_preds_to_two();
  merge_duplicate_phi_kids();
  specialise_loop_back_edges();
  compact_gotos();
  stage("optimise_jump_threading");
  stage("constant_logif_converted_to_goto");
  decide_known_branches(true);
  rewrite_compares();
}

namespace {

// An instruction whose effect is more than its value (or that the step
// cannot look through): the walk of needed values starts there.
bool has_effect(const CNode *n) {
  if (n->flags & NF_VOLATILE) return true;
  if (!tn_followed(n->tn)) return true;
  return !integer_opcode(n->opcode) && n->opcode != OP_COPY;
}

struct Needed_Walk {
  std::vector<bool> needed;
  std::unordered_set<const CNode *> seen;
  void walk(CNode *x, const BB_Info *from, const BB_Info *exempt) {
    std::vector<std::pair<CNode *, const BB_Info *>> work{{x, exempt}};
    while (!work.empty()) {
      auto [n, e] = work.back();
      work.pop_back();
      if (!n || !seen.insert(n).second) continue;
      if (n->kind == NODE_INS) {
        if (n->bb != from && n->bb != e) needed[(size_t)n->bb->index] = true;
        for (CNode *k : n->kids) work.push_back({k, nullptr});
      } else if (n->kind == NODE_PHI) {
        for (CNode *k : n->kids) work.push_back({k, e});
      }
    }
  }
};

}  // namespace

void remove_unreferenced_bbs() {
  if (trace_on()) std::printf("remove_unreferenced_bbs\n");
  Needed_Walk w;
  w.needed.assign(ctxt.blocks.size(), false);
  std::vector<bool> effects(ctxt.blocks.size(), false);
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    w.seen.clear();
    for (auto it = b->nodes.rbegin(); it != b->nodes.rend(); ++it)
      if (has_effect(*it)) {
        effects[i] = true;
        w.walk(*it, b, nullptr);
      }
    if (b->end) {
      const BB_Info *exempt = b->acir_bb->kind == BB_LOGIF && !succs(b).empty() ? block(succs(b)[0]) : nullptr;
      for (CNode *k : b->end->kids) w.walk(k, b, exempt);
    }
  }
  // Only loops in count-down form: they are known to end, so running them
  // no more changes nothing but time.
  bool changed = false;
  for (const Loop_Shape &l : loop_shapes()) {
    BB_Info *b = l.header;
    if (!l.single_block() || effects[(size_t)b->index] || w.needed[(size_t)b->index] || !counted_loop_initial(l))
      continue;
    const auto &s = succs(b);
    if (s.size() != 2) continue;
    const int t = s[0] == b->index ? T_EMPTY_LOOP_TAKEN : s[1] == b->index ? T_EMPTY_LOOP_FALLS : 0;
    if (!t || !optimisation_allowed(t)) continue;
    optimisation_done(b->end, t, __LINE__);
    end_as_goto(b, block(s[0] == b->index ? s[1] : s[0]));
    changed = true;
  }
  if (changed) resync_graph();
}
