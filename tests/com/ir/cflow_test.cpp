/*
 * Checks the clean-up, splitting and edge-building passes on small hand-built control-flow graphs.
 * A case builds a Graph, fills blocks with instructions, sets how each one ends, runs a pass and
 * compares the block list that is left. The current routine is global and the Graph constructor
 * starts a new one, so a second Graph in a test replaces the first as the routine that the passes
 * and list() see. Since a merged block loses its own identity, instruction counts often show what
 * was joined.
 */
#include "com/ir/cflow.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <vector>

#include "cfg_graph.h"
#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"

namespace {

using namespace be_ir_test;

// Walks the chain from its first link, so a block that the clean-up has emptied gives 0.
int count_ins(const BB *b) {
  int n = 0;
  for (INSCH *l = b->first; l; l = l->next) ++n;
  return n;
}

TEST(CfgCleanup, NothingToSimplifyRunsOnePass) {
  Graph g(3);
  g.work(0);
  g.work(1);
  g.work(2);
  // Two different TNs leave the comparison undecided, so neither arm may be dropped.
  g.logif(0, New_TN(4, false, false), 4, New_TN(4, false, false), 1, 2);
  g.ret(1);
  g.ret(2);
  // The counter is compared as a difference, so calls made by earlier tests do not matter.
  int64_t before = Compress_BBs_Calls();
  EXPECT_EQ(Compress_BBs(), 0);
  EXPECT_EQ(Compress_BBs_Calls(), before + 1);
  EXPECT_EQ(g.list().size(), 3u);
}

TEST(CfgCleanup, KnownBranchesBecomeGotos) {
  // `taken` is the index of the block that control must reach. `literal` is ignored when same_tn
  // puts x on both sides.
  struct Case { int cond; int32_t literal; bool same_tn; int taken; };
  const Case cases[] = {
      {3, 2147483647, false, 2},  // x > INT_MAX: never
      {6, 2147483647, false, 1},  // x <= INT_MAX: always
      {8, 0, false, 2},           // x u< 0: never
      {4, 0, true, 2},            // x < x: never
      {5, 0, true, 1},            // x >= x: always
  };
  for (const Case &c : cases) {
    Graph g(3);
    g.work(0);
    g.work(1, 1);
    g.work(2, 3);
    TN *x = New_TN(4, false, false);
    g.logif(0, x, c.cond, c.same_tn ? x : Gen_Lit_TN(c.literal, 4), 1, 2);
    g.ret(1);
    g.ret(2);
    Compress_BBs();
    SCOPED_TRACE(c.cond);
    // The block not taken is gone, and the one taken was merged in: its
    // instructions tell which it was.
    EXPECT_EQ(g.list().size(), 1u);
    EXPECT_EQ(g.bb[0]->kind, BB_RETURN);
    // Block 0 brings 1 instruction, block 1 has 1 and block 2 has 3, so the total is 2 when 1 is
    // taken and 4 when 2 is.
    EXPECT_EQ(count_ins(g.bb[0]), 1 + (c.taken == 1 ? 1 : 3));
  }
}

TEST(CfgCleanup, LiteralComparisonsFoldBothWays) {
  Graph g(4);
  for (int i = 0; i < 4; ++i) g.work(i);
  g.logif(0, Gen_Lit_TN(3, 4), 4, Gen_Lit_TN(5, 4), 2, 3);  // 3 < 5
  g.go(1, 3);
  g.ret(2);
  g.ret(3);
  g.bb[1]->flags |= BBF_ENTRY;  // keep it alive: a second entry
  Compress_BBs();
  std::vector<BB *> l = g.list();
  // 0 now always reaches 2 and absorbs it; 3 is left to 1 alone and
  // joins it.
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], g.bb[0]);
  EXPECT_EQ(l[1], g.bb[1]);
  EXPECT_EQ(l[0]->kind, BB_RETURN);
  EXPECT_EQ(l[1]->kind, BB_RETURN);
}

TEST(CfgCleanup, UncertainFloatingSelfComparisonStays) {
  Graph g(3);
  for (int i = 0; i < 3; ++i) g.work(i);
  TN *f = New_TN(8, true, false);
  g.logif(0, f, 31, f, 1, 2);  // dd== of a value with itself: a NaN is unequal
  g.ret(1);
  g.ret(2);
  Compress_BBs();
  EXPECT_EQ(g.bb[0]->kind, BB_LOGIF);
  // The same graph is cleaned a second time. Nothing but these two settings has changed, so they
  // are what allows the comparison to fold.
  Ctrl_Setting edge(CTRL_fltedge, 3), fast(CTRL_fastmath, 1);
  Compress_BBs();
  EXPECT_NE(g.bb[0]->kind, BB_LOGIF);
}

TEST(CfgCleanup, EmptyChainsAreSkippedAndCyclesBounded) {
  Graph g(5);
  g.work(0);
  g.work(4);
  g.bb[0]->label = nullptr;
  // 0 -> 1 -> 2 -> 3 -> 4, with 1..3 empty.
  g.go(0, 1);
  g.go(1, 2);
  g.go(2, 3);
  g.go(3, 4);
  g.ret(4);
  g.bb[4]->label = New_Label_ST();  // labelled: not merged into 0
  g.bb[4]->label->flags_c |= C_ADDR_TAKEN;
  Compress_BBs();
  std::vector<BB *> l = g.list();
  ASSERT_EQ(l.size(), 2u);
  // The goto of block 0 now points past the three empty blocks, which nothing reaches any more, so
  // two blocks are left.
  EXPECT_EQ(l[0]->target, g.bb[4]);
  // A cycle of empty blocks is followed a bounded number of steps.
  Graph c(3);
  c.work(0);
  c.go(0, 1);
  c.go(1, 2);
  c.go(2, 1);
  // Returning at all is the result checked here: 1 and 2 jump to each other, so following targets
  // without a bound would never end.
  Compress_BBs();
  SUCCEED();
}

TEST(CfgCleanup, UnreachableBlocksGoAwayUnlessTheirLabelIsTaken) {
  Graph g(4);
  for (int i = 0; i < 4; ++i) g.work(i);
  g.ret(0);
  g.ret(1);  // unreachable
  g.ret(2);  // reachable only through its address-taken label
  g.bb[2]->label = New_Label_ST();
  g.bb[2]->label->flags_c |= C_ADDR_TAKEN;
  g.ret(3);  // unreachable, but its label is kept on the removed list
  g.bb[3]->label = New_Label_ST();
  g.bb[3]->label->flags_c |= C_DEFERRED;
  Compress_BBs();
  std::vector<BB *> l = g.list();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], g.bb[0]);
  EXPECT_EQ(l[1], g.bb[2]);
  // A block whose label is deferred leaves the list but stays reachable from dead_bbs, stripped of
  // its instructions, because the label can still be referred to.
  EXPECT_EQ(PU().dead_bbs, g.bb[3]);
  EXPECT_TRUE(g.bb[3]->flags2 & BBF2_ON_REMOVED_LIST);
  EXPECT_EQ(count_ins(g.bb[3]), 0);
  // The blocks are numbered afresh from 1 after the removal: this one was third in the list and is
  // now second.
  EXPECT_EQ(l[1]->number, 2);
}

TEST(CfgCleanup, MergesRespectTheBlockSizeLimit) {
  Ctrl_Setting limit(CTRL_maxbbsize, 10);
  Graph g(3);
  g.work(0, 6);
  g.work(1, 6);
  g.work(2, 2);
  g.go(0, 1);
  g.go(1, 2);
  g.ret(2);
  Compress_BBs();
  std::vector<BB *> l = g.list();
  // 6 + 6 exceeds the limit; 6 + 2 does not.
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(count_ins(l[0]), 6);
  EXPECT_EQ(count_ins(l[1]), 8);
  // A merged block ends the way the absorbed one did, so the goto of block 1 gives way to the
  // return of block 2.
  EXPECT_EQ(l[1]->kind, BB_RETURN);
}

TEST(CfgCleanup, EqualEmptyReturnsShareOneBlock) {
  Graph g(6);
  g.work(0);
  TN *x = New_TN(4, false, false), *y = New_TN(4, false, false);
  g.logif(0, x, 4, y, 1, 3);
  g.work(1);
  g.logif(1, x, 3, y, 2, 4);
  g.ret(2);
  g.ret(3);
  g.ret(4);
  g.work(5);
  g.ret(5);
  g.bb[5]->flags |= BBF_ENTRY;
  // The same return operand makes the three empty returns interchangeable. Block 5 holds an
  // instruction, so the count below passes over it.
  for (int i : {2, 3, 4}) g.bb[i]->ret[0] = x;
  Compress_BBs();
  int returns = 0;
  for (BB *b : g.list())
    if (b->kind == BB_RETURN && !b->first) ++returns;
  EXPECT_EQ(returns, 1);
}

TEST(CfgCleanup, HugeBlocksAreSplitOutsideCallSequences) {
  Ctrl_Setting limit(CTRL_maxbbsize, 1000);
  Graph g(1);
  g.work(0, 2500);
  g.ret(0);
  // The result is 1 although two cuts are made, so it tells that something was split and not how
  // often.
  EXPECT_EQ(Split_Huge_Blocks(), 1);
  std::vector<BB *> l = g.list();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(count_ins(l[0]), 1000);
  EXPECT_EQ(count_ins(l[1]), 1000);
  EXPECT_EQ(count_ins(l[2]), 500);
  EXPECT_EQ(l[0]->kind, BB_GOTO);
  EXPECT_EQ(l[0]->target, l[1]);
  EXPECT_EQ(l[2]->kind, BB_RETURN);
  // A call sequence open at the limit moves the split after its end.
  Graph c(1);
  c.work(0, 995);
  INS *init = Gen_INS(0);
  init->opcode = OP_INITCALL;
  Add_INS_To_BB(false, c.bb[0], init);
  c.work(0, 10);
  INS *call = Gen_INS(0);
  call->opcode = OP_CALL;
  Add_INS_To_BB(false, c.bb[0], call);
  c.work(0, 5);
  c.ret(0);
  Split_Huge_Blocks();
  l = c.list();
  ASSERT_EQ(l.size(), 2u);
  // The limit of 1000 falls on the fourth of the ten instructions between OP_INITCALL and OP_CALL.
  // The call is instruction 1007, and the first block also takes the one after it, which makes
  // 1008 and leaves 4 of the 1012 for the second block.
  EXPECT_EQ(count_ins(l[0]), 995 + 1 + 10 + 1 + 1);
}

TEST(CfgCleanup, SwitchOnAKnownValue) {
  Graph g(4);
  for (int i = 0; i < 4; ++i) g.work(i);
  BB *sw = g.bb[0];
  sw->kind = BB_VARGOTO;
  sw->selector = Gen_Lit_TN(2, 4);
  sw->ntargets = 3;
  BB *targets[3] = {g.bb[1], g.bb[2], g.bb[3]};
  // The block points straight at the local array, which therefore has to outlive the clean-up.
  sw->targets = targets;
  for (int i = 1; i < 4; ++i) g.ret(i);
  Compress_BBs();
  EXPECT_EQ(g.list().size(), 1u);
  EXPECT_EQ(count_ins(g.bb[0]), 2);
  // A value outside the table is an internal error.
  EXPECT_EXIT(
      {
        Graph h(2);
        h.bb[0]->kind = BB_VARGOTO;
        h.bb[0]->selector = Gen_Lit_TN(7, 4);
        BB *t[1] = {h.bb[1]};
        h.bb[0]->targets = t;
        h.bb[0]->ntargets = 1;
        h.ret(1);
        Compress_BBs();
      },
      [](int s) { return !(WIFEXITED(s) && WEXITSTATUS(s) == 0); }, "Internal Error: cflow");
}

TEST(CfgEdges, SuccessorsPredecessorsAndReachability) {
  Graph g(5);
  for (int i = 0; i < 5; ++i) g.work(i);
  TN *x = New_TN(4, false, false);
  g.logif(0, x, 1, x, 1, 2);
  g.go(1, 3);
  g.go(2, 3);
  g.ret(3);
  g.ret(4);  // no predecessor, not an entry
  Count_BBs();
  Build_CFG_Edges(true);
  auto vals = [](const LIST &l) {
    std::vector<LIST_VAL> v;
    for (LIST_LINK *p = l.first; p != List_End(); p = p->next) v.push_back(p->value);
    return v;
  };
  // The lists are indexed by block number, which is the index in the graph plus 1: lists[1]
  // belongs to block 0, and the values 2 and 3 are blocks 1 and 2.
  EXPECT_EQ(vals(CFG_Succs.lists[1]), (std::vector<LIST_VAL>{2, 3}));
  EXPECT_EQ(vals(CFG_Preds.lists[4]), (std::vector<LIST_VAL>{2, 3}));
  Find_Reachable_BBs();
  // The order is depth first: 1, its successor 2, then 4 below that, then 3, whose own successor
  // is already listed. Block 5 has no predecessor and still appears, at the end.
  EXPECT_EQ(vals(Reach_Forward), (std::vector<LIST_VAL>{1, 2, 4, 3, 5}));
  EXPECT_EQ(Reach_Backward.length, 5);
  EXPECT_EQ(vals(Reach_Backward)[0], 4);
  // Released here because the edges are built a second time below.
  ARY_Free_List(&CFG_Succs);
  ARY_Free_List(&CFG_Preds);
  // Without keep, blocks without predecessors are removed.
  Build_CFG_Edges(false);
  EXPECT_EQ(g.list().size(), 4u);
  ARY_Free_List(&CFG_Succs);
  ARY_Free_List(&CFG_Preds);
}

TEST(CfgEdges, LandingBlocksOnBranchEdges) {
  Graph g(3);
  TN *x = New_TN(4, false, false);
  g.logif(0, x, 1, Gen_Lit_TN(0, 4), 1, 2);
  g.ret(1);
  g.ret(2);
  Split_Branch_Edges();
  std::vector<BB *> l = g.list();
  // Three blocks plus one landing block for each of the two edges. The landing block of the false
  // edge comes directly after the branch, ahead of the one for the taken edge.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[1], g.bb[0]->false_target);
  EXPECT_EQ(l[2], g.bb[0]->target);
  EXPECT_TRUE(l[1]->flags & BBF_LANDING);
  EXPECT_EQ(l[1]->target, g.bb[2]);
  EXPECT_EQ(l[2]->target, g.bb[1]);
}

}  // namespace
