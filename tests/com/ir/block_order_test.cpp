// Static branch prediction, out-of-line placement, block reordering and
// the select transformation on hand-built graphs.
#include "com/ir/blockorder/block_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "cfg_graph.h"
#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"

namespace {

using namespace be_ir_test;

TN *tn() { return New_TN(4, false, false); }

// A TN that holds a pointer: its defining instruction's tree is a pointer.
TN *pointer_tn() {
  TN *t = tn();
  ST *st = New_ST(0, 0);
  st->name = "p";
  Set_ST_class(st, CLASS_VAR);
  st->ty = Make_Ptr_TY(BETYPE_TY(BETYPE_I4));
  INS *d = Gen_INS(1);
  d->opcode = OP_COPY;
  d->result = t;
  d->source = Make_ID_Node(st);
  // The instruction stands in no block. It is found only by this link, which leads from the TN to
  // the source tree and its pointer type.
  t->definer = d;
  return t;
}

// The prediction of a two-way branch of the entry block whose arms return.
uint32_t predicted(TN *l, int cond, TN *r, bool call_in_true_arm = false) {
  Ctrl_Setting threshold(CTRL_branchthreshold, 75);
  Graph g(3);
  g.logif(0, l, cond, r, 1, 2);
  g.ret(1);
  g.ret(2);
  g.work(1);
  g.work(2);
  if (call_in_true_arm) g.bb[1]->flags |= BBF_UNLIKELY;
  // The steps build on one another: edges, block index, prediction state, then the edge weights
  // that Predict_Branches holds against the threshold.
  Build_CFG_Edges(true);
  Index_BBs();
  Start_Prediction();
  Estimate_Frequencies();
  Predict_Branches();
  End_Prediction();
  // The outcome is kept in the block itself, so it can be read after End_Prediction. 0 means that
  // neither way was predicted.
  return g.bb[0]->branch_flags & (BB_PREDICT_TRUE | BB_PREDICT_FALSE);
}

TEST(BranchPrediction, ComparedConstantsDecide) {
  struct Case {
    const char *what;
    bool pointer;
    // Comparison code; as the rows show, 1 is ==, 2 is !=, 3 is >, 4 is < and 5 is >=.
    int cond;
    int32_t literal;
    bool literal_left;
    uint32_t want;
  };
  const Case cases[] = {
      {"pointer == 0 goes false", true, 1, 0, false, BB_PREDICT_FALSE},
      {"pointer != 0 goes true", true, 2, 0, false, BB_PREDICT_TRUE},
      {"x < 1 goes false", false, 4, 1, false, BB_PREDICT_FALSE},
      {"x >= 1 goes true", false, 5, 1, false, BB_PREDICT_TRUE},
      {"x > 0 goes true", false, 3, 0, false, BB_PREDICT_TRUE},
      {"0 < x, mirrored, goes true", false, 4, 0, true, BB_PREDICT_TRUE},
      {"x == -5 goes false", false, 1, -5, false, BB_PREDICT_FALSE},
      {"x == 0 on an integer decides nothing", false, 1, 0, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The TNs are made before predicted builds its graph, so their routine has to be started here.
    start_routine();
    TN *v = c.pointer ? pointer_tn() : tn();
    TN *lit = Gen_Lit_TN(c.literal, 4);
    EXPECT_EQ(predicted(c.literal_left ? lit : v, c.cond, c.literal_left ? v : lit), c.want);
  }
}

TEST(BranchPrediction, EdgeWeightsAgainstTheThreshold) {
  Ctrl_Setting threshold(CTRL_branchthreshold, 75);
  Graph g(3);
  g.logif(0, tn(), 1, tn(), 1, 2);
  g.ret(1);
  g.ret(2);
  Build_CFG_Edges(true);
  Index_BBs();
  struct Case {
    uint32_t w0, w1;
    uint32_t want;
  };
  // At threshold 75: 8 x 75 / 100 = 6 < 7 predicts; 4 x 75 / 100 = 3 does not.
  const Case cases[] = {{7, 1, BB_PREDICT_TRUE}, {3, 1, 0}, {1, 7, BB_PREDICT_FALSE}, {4, 4, 0}};
  for (const Case &c : cases) {
    Start_Prediction();
    // One graph serves all rows, so a prediction left by the row before would fail a row that
    // wants 0.
    g.bb[0]->branch_flags = 0;
    // freq[0] is the true edge and freq[1] the false one. They are set by hand, and
    // Estimate_Frequencies is left out because it would compute its own.
    g.bb[0]->freq[0] = c.w0;
    g.bb[0]->freq[1] = c.w1;
    Predict_Branches();
    EXPECT_EQ(g.bb[0]->branch_flags, c.want) << c.w0 << ":" << c.w1;
    End_Prediction();
  }
}

TEST(BranchPrediction, CallsSplitQuarterAgainstThreeQuarters) {
  Ctrl_Setting threshold(CTRL_branchthreshold, 75);
  // The arm with the call gets a quarter, rounded down, and the other the rest. 1000 splits into
  // 250 and 750, and the limit of 1000 x 75 / 100 = 750 is not exceeded. 7 splits into 1 and 6,
  // and 7 x 75 / 100 = 5 is below 6, so rounding alone makes the small weight predict.
  for (uint32_t weight : {1000u, 7u}) {
    Graph g(4);
    g.logif(0, tn(), 1, tn(), 1, 2);
    g.go(1, 3);
    g.go(2, 3);
    g.ret(3);
    g.bb[1]->flags |= BBF_UNLIKELY;  // the true arm holds a call
    Build_CFG_Edges(true);
    Index_BBs();
    Start_Prediction();
    BB_Weight(g.bb[0]) = weight;
    // Classification has to come first: it sets the hint by which Split_Weights divides the
    // weight.
    Classify_Branch(g.bb[0]);
    EXPECT_TRUE(BB_Hint(g.bb[0]).flag[HINT_CALL_OR_RETURN]);
    Split_Weights(g.bb[0]);
    Predict_Branches();
    if (weight == 1000) {
      EXPECT_EQ(g.bb[0]->freq[0], 250u);
      EXPECT_EQ(g.bb[0]->freq[1], 750u);
      EXPECT_EQ(g.bb[0]->branch_flags, 0u) << "750 is not below 750";
    } else {
      EXPECT_EQ(g.bb[0]->freq[0], 1u);
      EXPECT_EQ(g.bb[0]->freq[1], 6u);
      EXPECT_EQ(g.bb[0]->branch_flags, BB_PREDICT_FALSE);
    }
    End_Prediction();
  }
}

TEST(BranchPrediction, LoopsAndEarlyReturns) {
  Ctrl_Setting threshold(CTRL_branchthreshold, 75);
  {
    // A loop-closing branch prefers its backward edge: 7/8 of the weight.
    // (Its own scope: the graph releases its edge lists before the next one.)
    Graph g(3);
    g.go(0, 1);
    g.logif(1, tn(), 4, tn(), 1, 2);
    // The loop mark and the nesting depth are set by hand because no loop analysis runs here.
    g.bb[1]->flags |= BBF_LOOP_CLOSING;
    g.bb[1]->nest = 1;
    g.ret(2);
    g.work(1);
    g.work(2);
    Build_CFG_Edges(true);
    Index_BBs();
    Start_Prediction();
    Estimate_Frequencies();
    EXPECT_TRUE(BB_Hint(g.bb[1]).flag[HINT_BACKWARD]);
    EXPECT_EQ(BB_Weight(g.bb[0]), 1000u);
    const uint32_t w = BB_Weight(g.bb[1]);
    EXPECT_GE(w, 1000u);
    // The shift rounds down and the backward edge takes the remainder, so the two edges always add
    // up to w: a weight of 1000 would give 125 and 875. The weight itself depends on the estimate,
    // so only the split is checked exactly.
    EXPECT_EQ(g.bb[1]->freq[1], w >> 3);
    EXPECT_EQ(g.bb[1]->freq[0], w - (w >> 3));
    Predict_Branches();
    EXPECT_EQ(g.bb[1]->branch_flags, BB_PREDICT_TRUE);
    End_Prediction();
  }
  // An early return on x < 0 is unlikely.
  start_routine();
  EXPECT_EQ(predicted(tn(), 4, Gen_Lit_TN(0, 4)), BB_PREDICT_FALSE);
}

TEST(OutOfLine, ColdBlocksAndTheirOnlySuccessorsMoveToTheEnd) {
  Ctrl_Setting threshold(CTRL_branchthreshold, 75);
  Graph g(5);
  // if (p == 0) { b1; b3 } else { b2 } ; b4 returns
  g.logif(0, pointer_tn(), 1, Gen_Lit_TN(0, 4), 1, 2);
  g.go(1, 3);
  g.go(2, 4);
  g.go(3, 4);
  g.ret(4);
  for (int i = 0; i < 5; ++i) g.work(i);
  Move_Cold_Blocks();
  // p == 0 is predicted false, which makes block 1 cold. Block 3 is entered only from block 1 and
  // goes with it, while block 4 is also reached from block 2 and stays. The moved blocks keep
  // their order.
  EXPECT_EQ(g.order(), (std::vector<int>{0, 2, 4, 1, 3}));
  EXPECT_TRUE(g.bb[1]->branch_flags & BB_OUT_OF_LINE);
  EXPECT_TRUE(g.bb[3]->branch_flags & BB_OUT_OF_LINE);
  EXPECT_FALSE(g.bb[2]->branch_flags & BB_OUT_OF_LINE);
  // The routine's end pointer has to follow the move, or blocks appended later would go in after
  // the wrong one.
  EXPECT_EQ(PU().last_bb, g.bb[3]);
}

TEST(SelectTransformation, HoistsTheCheapArmOfADiamond) {
  Graph g(4);
  TN *x = tn(), *a = tn(), *b = tn(), *c = tn();
  g.logif(0, a, 4, b, 1, 2);
  g.go(1, 3);
  g.go(2, 3);
  g.ret(3);
  // Returning x makes both arms feed one value that is needed after they join.
  g.bb[3]->ret[0] = x;
  g.ins(1, OP_IADD, x, a, b);
  INS *copy = g.ins(2, OP_COPY, x, c);
  // Afterwards x = c runs ahead of the branch and the true arm overwrites it with a + b, so x ends
  // up the same on both paths. The result counts the branches changed.
  EXPECT_EQ(do_select_transformation(), 1);
  // Both arms are simple with one instruction: the false arm is hoisted.
  ASSERT_NE(g.bb[0]->last, nullptr);
  EXPECT_EQ(g.bb[0]->last->ins, copy);
  EXPECT_EQ(g.bb[2]->first, nullptr);
  ASSERT_NE(g.bb[1]->first, nullptr);
  EXPECT_EQ(g.bb[1]->first->ins->opcode, OP_IADD);
}

TEST(SelectTransformation, FiresOnlyWhereItsConditionsHold) {
  struct Case {
    const char *what;
    int then_count, else_count;
    bool same_result, else_reads_first, branch_uses;
  };
  // Hoisting runs one arm's code on both paths. With different TNs it would change one that the
  // other path never set. An arm that reads x first would see the hoisted value, and so would a
  // branch that compares x. Three instructions per arm are more than the transformation accepts.
  const Case cases[] = {
      {"arms defining different TNs", 1, 1, false, false, false},
      {"arms of three instructions", 3, 3, true, false, false},
      {"the other arm reads the TN first", 1, 2, true, true, false},
      {"the branch compares the TN", 1, 1, true, false, true},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    Graph g(4);
    TN *x = tn(), *y = tn(), *a = tn(), *b = tn();
    g.logif(0, k.branch_uses ? x : a, 4, b, 1, 2);
    g.go(1, 3);
    g.go(2, 3);
    g.ret(3);
    for (int i = 0; i < k.then_count; ++i) g.ins(1, OP_IADD, x, a, b);
    for (int i = 0; i < k.else_count; ++i)
      g.ins(2, OP_COPY, k.same_result ? x : y, k.else_reads_first ? x : a);
    EXPECT_EQ(do_select_transformation(), 0);
    // A refusal must also leave the branch block empty, with nothing hoisted halfway.
    EXPECT_EQ(g.bb[0]->first, nullptr);
  }
}

TEST(Reordering, JumpTargetsFollowTheirJumps) {
  Graph g(3);
  g.go(0, 2);
  g.ret(1);
  g.go(2, 1);
  g.keep(1);
  g.keep(2);
  for (int i = 0; i < 3; ++i) g.work(i);
  Reorder_Blocks();
  // Block 0 jumps to 2 and block 2 to 1, so in this order each jump leads to the block right
  // behind it.
  EXPECT_EQ(g.order(), (std::vector<int>{0, 2, 1}));
}

TEST(Reordering, ABlockJumpingToItselfStopsTheReordering) {
  // The two graphs differ only in how block 1 ends. When it returns, block 3 moves ahead of its
  // jump target 2; when it jumps to itself, the blocks stay in the order they were built.
  for (bool self_loop : {false, true}) {
    SCOPED_TRACE(self_loop ? "self loop" : "no self loop");
    Graph g(4);
    g.logif(0, tn(), 4, tn(), 1, 3);
    if (self_loop) g.go(1, 1);
    else g.ret(1);
    g.ret(2);
    g.go(3, 2);
    g.keep(2);
    g.keep(3);
    for (int i = 0; i < 4; ++i) g.work(i);
    Reorder_Blocks();
    if (self_loop) EXPECT_EQ(g.order(), (std::vector<int>{0, 1, 2, 3}));
    else EXPECT_EQ(g.order(), (std::vector<int>{0, 1, 3, 2}));
  }
}

TEST(Reordering, ABranchFallingIntoAReturnIsTurnedRound) {
  Graph g(3);
  g.logif(0, tn(), 4, tn(), 1, 2);
  g.ret(1);
  g.go(2, 1);
  g.work(0);
  g.work(2);
  // The empty return block stays put; the other arm moves behind the
  // branch so that the branch falls into it.
  Reorder_Blocks();
  // This order also puts block 2 directly ahead of block 1, the target of its jump.
  EXPECT_EQ(g.order(), (std::vector<int>{0, 2, 1}));
}

TEST(Reordering, ReturnOnlyMarksFollowTheGraph) {
  Graph g(4);
  g.logif(0, tn(), 4, tn(), 1, 2);
  g.go(1, 3);
  g.ret(2);
  g.ret(3);
  Index_BBs();
  Mark_Return_Only();
  for (BB *b : g.bb) EXPECT_FALSE(b->flags & BBF_RETURN_ONLY) << "only under debug flag 26";
  // The flag stays set when this test ends; the listener in fresh_run.cpp resets the trace state
  // before the next one.
  set_trace_flag(-6, 26);
  Mark_Return_Only();
  // Blocks 0 and 1 do not return themselves, but no work was added to any block and every path
  // from them ends in an empty return.
  for (BB *b : g.bb) EXPECT_TRUE(b->flags & BBF_RETURN_ONLY);
}

}  // namespace
