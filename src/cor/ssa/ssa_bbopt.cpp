// Block optimisations on the SSA graph. Each stage edits block exits in
// the ACIR and rebuilds the graph when it changed one (ssa_blocks.h).
#include "cor/ssa/ssa_bbopt.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"

namespace {

constexpr int T_LITERAL_TO_RHS = 62;
constexpr int T_CONSTANT_LOGIF = 65;
constexpr int T_EMPTY_LOOP_TAKEN = 66;
constexpr int T_EMPTY_LOOP_FALLS = 67;
constexpr int T_COMPACT_GOTOS = 217;
constexpr int T_COMPARE_LITERAL = 220;

void stage(const char *label) {
  if (trace_on()) std::printf("%s\n", label);
}

const std::vector<int> &succs(const BB_Info *b) { return ctxt.graph.succs[(size_t)b->index]; }
BB_Info *block(int i) { return &ctxt.blocks[(size_t)i]; }

bool label_taken(const BB *bb) { return bb->label && (bb->label->flags_c & C_ADDR_TAKEN); }

bool compare_block(const BB_Info *b) {
  return b->acir_bb->kind == BB_LOGIF && b->end && b->end->kids.size() >= 2 && b->end->kids[0] && b->end->kids[1];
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

// Branches whose compare has a known answer become gotos.
bool decide_constant_branches() {
  stage("constant_logif_converted_to_goto");
  bool changed = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    if (!block_reached(b) || !compare_block(b) || succs(b).empty()) continue;
    int32_t x, y;
    if (!known_const32(b->end->kids[0], x) || !known_const32(b->end->kids[1], y)) continue;
    const int answer = evaluate_cond(b->acir_bb->cond, x, y);
    if (answer < 0 || !optimisation_allowed(T_CONSTANT_LOGIF)) continue;
    optimisation_done(b->end, T_CONSTANT_LOGIF, __LINE__);
    const auto &s = succs(b);
    BB *to = answer ? b->acir_bb->target : b->acir_bb->false_target;
    end_as_goto(b, block(s[0])->acir_bb == to ? block(s[0]) : block(s.back()));
    changed = true;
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

void rewrite_compares() {
  stage("logifs and loops");
  std::unordered_set<const BB_Info *> latches;
  for (const Loop_Shape &l : loop_shapes())
    if (l.simple) latches.insert(l.latch);
  const std::vector<Loop_Shape> loops = loop_shapes();
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    if (!block_reached(b) || !compare_block(b)) continue;
    const int cc = b->acir_bb->cond;
    if (cc < CC_EQ || cc > CC_ULE) continue;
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
    if (!latches.count(b)) continue;
    // A loop's latch compares its iterator first.
    for (const Loop_Shape &l : loops) {
      if (l.latch != b || !l.simple) continue;
      Iter_Info it;
      if (!cnode_is_iterator(l, k0, it) && cnode_is_iterator(l, k1, it)) literal_to_rhs(b);
      if (ctxt.trace_word & 0x8)
        std::printf("\n%s LOOP%ld in=%ld sh=%ld uc=%ld checking for bdnz optimisations\n", ctxt.routine,
                    (long)l.number, (long)l.innermost, (long)l.simple, (long)l.uses_count_register);
    }
  }
}

}  // namespace

void basic_block_optimisations() {
  stage("basic_block_optimisations");
  plan_loops();
  compact_gotos();
  stage("optimise_jump_threading");
  decide_constant_branches();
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
