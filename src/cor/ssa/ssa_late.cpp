// The late steps of the SSA optimiser.
#include "cor/ssa/ssa_late.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <vector>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"

namespace {

constexpr int T_REORDER = 221;
constexpr int T_BRANCH_SWAPPED = 285;
constexpr int T_FIXED_BDNZ = 64;
constexpr int T_LATE_BDNZ = 379;

BB_Info *block(int i) { return &ctxt.blocks[(size_t)i]; }
const std::vector<int> &succs(const BB_Info *b) { return ctxt.graph.succs[(size_t)b->index]; }


}  // namespace

// Two sources give a count: a latch already in count-down form, or an earlier exit test with a
// constant trip count. The decrement and the branch become one step and the passes stay the same:
// a count of 5 still runs the body five times. The graph is synchronised once after the walk,
// because each shape holds pointers to blocks of the present graph.
void late_bdnz_generation() {
  TN *ctr = Irb_TNs().count;
  if (!ctr) return;
  if (trace_on()) std::printf("late_bdnz_generation\n");
  bool changed = false;
  for (const Loop_Shape &l : loop_shapes()) {
    if (!l.innermost || !l.bottom_tested() || l.uses_count_register) continue;
    BB_Info *at = l.latch, *stay = l.header, *leave = l.exit;
    CNode *count = counted_loop_initial(l);
    // A latch that counts nothing: an earlier exit test with a constant
    // count takes the count register, left when it runs out (bdz).
    const int64_t fixed = count ? 0 : exit_test_count(l, &at, &stay, &leave);
    // A latch count must be an integer value. Without one, exit_test_count answers 0 when no exit
    // test qualifies, and the loop is left alone.
    if (count ? !is_integer_value(count) : !fixed) continue;
    if (!optimisation_allowed(T_LATE_BDNZ) || (fixed && !optimisation_allowed(T_FIXED_BDNZ))) continue;
    if (fixed) optimisation_done(at->end, T_FIXED_BDNZ, __LINE__);
    optimisation_done(l.header->end, T_LATE_BDNZ, __LINE__);
    const int32_t line = l.entry_pred->acir_bb->last ? l.entry_pred->acir_bb->last->line : 0;
    // The count register is 8 bytes: the 4-byte count is widened (a
    // known count is loaded whole).
    TN *wide = New_TN(ctr->size, false, false);
    int32_t known;
    // The fixed count has to be tested first: count is null in that case, and both later arms read
    // it.
    if (fixed)
      append_instruction(l.entry_pred, make_ins(OP_ILDLIT, wide, {Gen_Lit_TN((int32_t)fixed, 4)}), line);
    else if (known_const32(count, known) && known > 0)
      append_instruction(l.entry_pred, make_ins(OP_ILDLIT, wide, {Gen_Lit_TN(known, 4)}), line);
    else
      append_instruction(l.entry_pred, make_ins(OP_COPY4Z, wide, {count->tn}), line);
    INS *set = make_ins(OP_COPY, ctr, {wide});
    ctr->definer = set;
    append_instruction(l.entry_pred, set, line);
    // The latch branches back while the count lasts; an exit test before
    // it goes on in the loop while the count lasts.
    end_as_if(at, CC_DEC_BNE0, ctr, PU().zero_tn ? PU().zero_tn : Gen_Lit_TN(0, 4), stay, leave);
    changed = true;
  }
  if (changed) {
    resync_graph();
    remove_extends();
  }
}

void constant_logifs_to_gotos() {
  // Done without asking the gate: a branch on two constants is no compare
  // the code generator can make.
  decide_known_branches(false);
}

// Block indexes follow the layout, so block i + 1 is the one control falls into. For example,
// block 4 branching on CC_EQ to 9, else to 5, comes to branch on CC_NE to 5, else to 9. That form
// no longer matches the test below, so a second run leaves it alone.
void swap_branch_targets() {
  bool changed = false;
  for (size_t i = 1; i + 1 < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    BB *bb = b->acir_bb;
    if (bb->kind != BB_LOGIF || bb->false_target != block((int)i + 1)->acir_bb || bb->target == bb->false_target ||
        label_taken(bb))
      continue;
    const int inv = inverse_cond(bb->cond);
    if (!inv || !optimisation_allowed(T_BRANCH_SWAPPED)) continue;
    optimisation_done(b->end, T_BRANCH_SWAPPED, __LINE__);
    // The old first target is read from the graph's successor list, which is not synchronised
    // until the walk ends.
    end_as_if(b, inv, bb->left, bb->right, block((int)i + 1), &ctxt.blocks[(size_t)succs(b)[0]]);
    changed = true;
  }
  if (changed) resync_graph();
}

namespace {

// The layout that places each branch's predicted successor right after
// it; empty when no branch predicts a successor other than its next.
std::vector<int> simple_block_order() {
  const int n = (int)ctxt.blocks.size();
  // 0 stands for no prediction; real blocks are numbered from 1.
  std::vector<int> predicted(n, 0);
  bool any = false;
  for (int i = 1; i < n; ++i) {
    BB *bb = block(i)->acir_bb;
    if (bb->kind != BB_LOGIF) continue;
    // A branch with both hints set counts as having none here, unlike in Block_Order::choose.
    const bool t = bb->branch_flags & BB_PREDICT_TRUE, f = bb->branch_flags & BB_PREDICT_FALSE;
    BB *p = t && !f ? bb->target : f && !t ? bb->false_target : nullptr;
    if (!p || p == bb->next) continue;
    for (int s : succs(block(i)))
      if (block(s)->acir_bb == p) predicted[i] = s;
    any |= predicted[i] != 0;
  }
  if (!any) return {};
  // Follows fall-through order, but jumps to a predicted successor and keeps the block it skipped
  // for later. With blocks 1 to 5 and 2 predicting 4, the walk gives 1, 2, 4, 5, and then the
  // stack yields 3.
  std::vector<int> order;
  std::vector<bool> placed(n, false);
  std::vector<int> stack{1};
  bool moved = false;
  while (!stack.empty()) {
    int m = stack.back();
    stack.pop_back();
    if (placed[m]) continue;
    for (;;) {
      placed[m] = true;
      order.push_back(m);
      const int t = predicted[m];
      if (t > 0 && !placed[t]) {
        // The skipped block may be placed by another chain before it is popped; the placed test
        // after the pop drops it then.
        if (m + 1 < n) stack.push_back(m + 1);
        m = t;
        moved = true;
        continue;
      }
      if (m + 1 >= n || placed[m + 1]) break;
      ++m;
    }
  }
  // Blocks no walk reached keep their order at the end.
  for (int i = 1; i < n; ++i)
    if (!placed[i]) order.push_back(i);
  // Predictions that only pointed at blocks already placed leave the order as it was, so the
  // caller is told there is nothing to do.
  if (!moved) return {};
  return order;
}

bool is_call(int op) { return op == OP_CALL || op == OP_CALL2 || op == OP_VCALL; }

// The layout of -Xreorder=2: chains grown from the entry along the
// predicted, same-loop or heavier successor, each next chain seeded at the
// heaviest block left. A block's weight is its own size scaled by 8 per
// loop level plus the weight of its immediate post-dominator.
struct Block_Order {
  static constexpr int64_t NOT_COMPUTED = INT64_MAX;
  // Positions count from 1 and -1 means not placed. Block 0 never gets one.
  int n = 0, next_position = 1;
  std::vector<int> position;
  std::vector<int64_t> weight;
  std::vector<bool> marked;

  int depth(int b) const { return b > 0 ? ctxt.loops.depth_of(b) : 0; }
  // Eight to the power of the depth: 8 at depth 1, 64 at depth 2. Depths beyond 10 count as 10,
  // which keeps the shift far inside 64 bits.
  static int64_t scale(int d) { return (int64_t)1 << (3 * (d > 10 ? 10 : d)); }
  int64_t weight_of(int b) const { return weight[(size_t)b] == NOT_COMPUTED ? 0 : weight[(size_t)b]; }
  bool placed(int b) const { return position[(size_t)b] >= 0; }
  void place(int b) {
    if (!placed(b)) position[(size_t)b] = next_position++;
  }
  int node_count(int b) const { return (int)block(b)->nodes.size(); }
  const std::vector<int> &succ(int b) const { return ctxt.graph.succs[(size_t)b]; }

  // A weight needs that of the immediate post-dominator first. Going from the last block down
  // usually meets it in time, and the second pass picks up blocks whose post-dominator has a lower
  // number. What is still unresolved reads as 0 through weight_of.
  void compute_weights() {
    weight.assign((size_t)n, NOT_COMPUTED);
    weight[0] = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (int b = n - 1; b >= 1; --b) {
        if (weight[(size_t)b] != NOT_COMPUTED) continue;
        const int p = ctxt.pdom.idom[(size_t)b];
        if (p < 0 || weight[(size_t)p] == NOT_COMPUTED || weight[(size_t)p] < 0) continue;
        int64_t own = block(b)->acir_bb->kind == BB_LOGIF ? 1 : 0;
        // A call takes 20 off, so blocks with calls sink: one call and four other nodes at depth 1
        // give -16 * 8 = -128, which is held at 0 if the post-dominator weighs 0.
        for (const CNode *x : block(b)->nodes) own += is_call(x->opcode) ? -20 : 1;
        const int64_t w = weight[(size_t)p] + own * scale(depth(b));
        weight[(size_t)b] = w < 0 ? 0 : w;
      }
  }

  // Picks the block to follow p, by hint, then loop membership, then shape, then weight. It may
  // also place small arms itself, so the answer need not be a or b, and the order of these tests
  // matters.
  int choose(int p, int a, int b) {
    const uint32_t hint = block(p)->acir_bb->branch_flags & (BB_PREDICT_TRUE | BB_PREDICT_FALSE);
    if (hint == BB_PREDICT_TRUE) return a;
    if (hint & BB_PREDICT_FALSE) return b;
    const int lp = ctxt.loops.innermost[(size_t)p];
    const bool la = a > 0 && ctxt.loops.innermost[(size_t)a] == lp, lb = b > 0 && ctxt.loops.innermost[(size_t)b] == lp;
    if (la != lb) return la ? a : b;
    // A short arm that only leads to a is laid between p and a: with p 3, b 4 and a 5 the order is
    // 3, 4, 5.
    if (b > 0 && succ(b).size() == 1 && succ(b)[0] == a && node_count(b) <= 5 && !placed(b)) {
      place(b);
      return a;
    }
    // Two short arms that meet again are both placed, and the chain goes on from where they join.
    if (a > 0 && b > 0 && succ(a).size() == 1 && succ(b).size() == 1 && succ(a)[0] == succ(b)[0] &&
        node_count(a) <= 5 && node_count(b) <= 5 && !placed(a) && !placed(b)) {
      place(a);
      place(b);
      return succ(a)[0];
    }
    const int d = depth(p);
    if (d > 0) {
      const int cc = block(p)->acir_bb->cond;
      // The weights decide only when they differ by three scales or more. At depth 1 that is 24:
      // under CC_NE, weights 40 and 8 become 32 and 8, just enough to choose a. Closer weights
      // fall through to the lower block number.
      const int64_t wa = weight_of(a) - (cc == CC_NE ? scale(d) : 0), wb = weight_of(b) - (cc == CC_EQ ? scale(d) : 0);
      if (wa - wb >= 3 * scale(d) || wb - wa >= 3 * scale(d)) return wa > wb ? a : b;
    }
    return a < b ? a : b;
  }

  // Places a chain from p; answers the block it stopped at.
  int grow(int p) {
    // The chain ends at a placed block, at a block without usable successors, or where a single or
    // two-way successor has another loop depth. That successor is returned unplaced or not, and
    // order() favours it when seeding the next chain. Successors are marked as reached on the way.
    for (;;) {
      if (p <= 0 || placed(p)) return p;
      place(p);
      const std::vector<int> &s = succ(p);
      BB *bb = block(p)->acir_bb;
      int next;
      if (s.size() == 1) {
        next = s[0];
        if (depth(next) != depth(p)) {
          marked[(size_t)next] = true;
          return next;
        }
      } else if (s.size() == 2 && bb->kind == BB_LOGIF) {
        marked[(size_t)s[0]] = marked[(size_t)s[1]] = true;
        next = choose(p, s[0], s[1]);
        // If both successors are placed already, the test at the top of the next turn ends the
        // chain.
        if (next > 0 && placed(next)) next = next == s[0] ? s[1] : s[0];
        if (depth(next) != depth(p)) return next;
      } else if (bb->kind == BB_VARGOTO && !s.empty()) {
        for (int t : s) marked[(size_t)t] = true;
        next = *std::min_element(s.begin(), s.end());
      } else {
        return p;
      }
      p = next;
    }
  }

  std::vector<int> order() {
    n = (int)ctxt.blocks.size();
    position.assign((size_t)n, -1);
    marked.assign((size_t)n, false);
    compute_weights();
    int x = grow(1);
    for (;;) {
      int best = -1;
      // Being marked outranks loop depth, and depth outranks weight; the bonus for the block where
      // the last chain stopped only acts within equal marks and depths. The >= below lets the
      // higher block number win a tie.
      auto key = [&](int b) {
        const int64_t bonus = b == x ? 2 * scale(depth(b)) : 0;
        return std::make_tuple((int)marked[(size_t)b], depth(b), weight_of(b) + bonus);
      };
      for (int b = 2; b < n; ++b)
        if (!placed(b) && (best < 0 || key(b) >= key(best))) best = b;
      if (best < 0) break;
      // The seed is unplaced, so each turn places at least one block and the loop must end.
      x = grow(best);
    }
    std::vector<int> out((size_t)n - 1);
    // Every block from 1 up now has its own position, so this fills each slot exactly once.
    for (int b = 1; b < n; ++b) out[(size_t)position[(size_t)b] - 1] = b;
    return out;
  }
};

}  // namespace

// Both layouts start with block 1, so the entry stays first. Only the chain of next pointers is
// rewritten here; renumbering and synchronising the graph come after it is complete.
void reorder_blocks() {
  const int reorder = ctrl_num(CTRL_reorder);
  if (reorder == 0 || !optimisation_allowed(T_REORDER)) return;
  optimisation_done(entry_block()->end, T_REORDER, __LINE__);
  if (reorder == 2 && trace_on()) std::printf("calc_block_order %s\n", ctxt.routine);
  std::vector<int> order = reorder == 2 ? Block_Order().order() : simple_block_order();
  bool same = true;
  for (size_t i = 0; i < order.size(); ++i) same &= order[i] == (int)i + 1;
  if (order.empty() || same) return;
  BB *prev = nullptr;
  for (int i : order) {
    BB *bb = block(i)->acir_bb;
    if (prev) prev->next = bb;
    else PU().first_bb = bb;
    prev = bb;
  }
  // The new last block may still point to its old successor, so the chain has to be cut here.
  prev->next = nullptr;
  PU().last_bb = prev;
  PU().bb_count = Renumber_BBs(true);
  resync_graph();
}
