// Exception-region branch blocks around the full allocators: the split of
// a shared normal continuation, and the instructions after a call that
// move to the successors their results are live into.
#include "cor/ra/eh_edges.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/driver/controls.h"
#include "com/ir/cfg_graph.h"
#include "com/irb/irb.h"
#include "cor/ra/global_bindings.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

struct EHEdges : testing::Test {
  const ctrl_list_node *saved_c = nullptr;
  std::vector<std::vector<BB *>> target_lists;
  void SetUp() override {
    Init_Machine_Description();
    saved_c = ctrl_table[CTRL_c].cur.list;
    ctrl_table[CTRL_c].cur.list = make_ctrl_list("cp+exceptions");
  }
  void TearDown() override {
    ctrl_table[CTRL_c].cur.list = const_cast<ctrl_list_node *>(saved_c);
    Irb_TNs().stack = nullptr;
  }
  // Block i ends in a call that may throw: on to `normal`, else to `pad`.
  void eh_branch(Graph &g, int i, int normal, int pad) {
    if (!Irb_TNs().stack) Irb_TNs().stack = New_TN(4, false, false);
    BB *b = g.bb[i];
    b->kind = BB_VARGOTO;
    b->selector = Irb_TNs().stack;
    b->ntargets = 2;
    target_lists.push_back({g.bb[normal], g.bb[pad]});
    b->targets = target_lists.back().data();
  }
  static std::vector<int> opcodes(BB *bb) {
    std::vector<int> v;
    for (INSCH *c = bb->first; c; c = c->next) v.push_back(c->ins->opcode);
    return v;
  }
};

TEST_F(EHEdges, SharedContinuationGetsABlockOfItsOwn) {
  // 0: call -> 2 / pad 4;  1: call -> 3 / pad 4;  2 -> 3;  5 -> 2.
  // Both continuations have a second predecessor.
  Graph g(6);
  eh_branch(g, 0, 2, 4);
  eh_branch(g, 1, 3, 4);
  g.go(2, 3);
  g.ret(3);
  g.ret(4);
  g.go(5, 2);
  ASSERT_EQ(Split_EH_Edges(), 1);
  std::vector<BB *> list = g.list();
  ASSERT_EQ(list.size(), 8u);
  for (int k : {0, 1}) {
    BB *n = g.bb[k]->next;  // each new block right after its branch
    EXPECT_EQ(g.bb[k]->targets[0], n);
    EXPECT_EQ(g.bb[k]->targets[1], g.bb[4]);
    EXPECT_EQ(n->kind, BB_GOTO);
    EXPECT_EQ(n->target, g.bb[k == 0 ? 2 : 3]);
    EXPECT_EQ(n->first, nullptr);
    EXPECT_EQ(n->label, nullptr);
  }
  // Numbers follow the list again.
  for (size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k]->number, (int)k + 1);
}

TEST_F(EHEdges, NothingChangesWithASingleEdgeOrWithoutExceptions) {
  Graph g(3);
  eh_branch(g, 0, 1, 2);
  g.ret(1);
  g.ret(2);
  EXPECT_EQ(Split_EH_Edges(), 0);
  EXPECT_EQ(g.list().size(), 3u);

  Graph h(4);
  eh_branch(h, 0, 2, 3);
  h.go(1, 2);
  h.ret(2);
  h.ret(3);
  ctrl_table[CTRL_c].cur.list = make_ctrl_list("cp");
  EXPECT_EQ(Split_EH_Edges(), 0);
  EXPECT_EQ(h.bb[0]->targets[0], h.bb[2]);
}

TEST_F(EHEdges, InstructionsAfterTheCallMoveWhereTheirResultsAreLive) {
  // 0: call; result copy; x := a + b (live into the pad only);
  //    y := a + b (live into the continuation only); dead := a + b.
  Graph g(3);
  eh_branch(g, 0, 1, 2);
  g.ret(1);
  g.ret(2);
  const int r14 = Reg_By_Name("r14"), r15 = Reg_By_Name("r15"), r16 = Reg_By_Name("r16"),
            r17 = Reg_By_Name("r17"), r3 = Reg_By_Name("r3");
  TN *result = New_TN(4, false, false), *copy = New_TN(4, false, false);
  TN *a = New_TN(4, false, false), *b = New_TN(4, false, false);
  TN *x = New_TN(4, false, false), *y = New_TN(4, false, false), *dead = New_TN(4, false, false);
  TN *exc = New_TN(4, false, false);
  g.ins(0, OP_CALL, result, nullptr);
  g.ins(0, OP_IADD, copy, result, nullptr);  // reads the call's result: stays
  g.ins(0, OP_IADD, x, a, b);
  g.ins(0, OP_IADD, y, a, b);
  g.ins(0, OP_IADD, dead, a, b);
  g.ins(2, OP_ABSTRACT_USE, exc, nullptr);  // the pad takes the exception registers first
  for (TN *t : {a, b}) {
    Build_GRB(t, t == a ? r14 : r15, g.bb[0], true, true);
    Build_GRB(t, t == a ? r14 : r15, g.bb[1], true, false);
    Build_GRB(t, t == a ? r14 : r15, g.bb[2], true, false);
  }
  Build_GRB(copy, r3, g.bb[0], false, true);
  Build_GRB(copy, r3, g.bb[1], true, false);
  Build_GRB(x, r16, g.bb[0], false, true);
  Build_GRB(x, r16, g.bb[2], true, false);
  Build_GRB(y, r17, g.bb[0], false, true);
  Build_GRB(y, r17, g.bb[1], true, false);
  Repair_EH_Live_In(true);
  EXPECT_EQ(opcodes(g.bb[0]), (std::vector<int>{OP_CALL, OP_IADD}));
  EXPECT_EQ(g.bb[0]->last->ins->result, copy);
  ASSERT_EQ(opcodes(g.bb[2]), (std::vector<int>{OP_ABSTRACT_USE, OP_IADD}));
  EXPECT_EQ(g.bb[2]->last->ins->result, x);
  ASSERT_EQ(opcodes(g.bb[1]), (std::vector<int>{OP_IADD}));
  EXPECT_EQ(g.bb[1]->first->ins->result, y);
  // The moved values are defined in the successors now.
  EXPECT_FALSE(TN_Live_In_Reg_On_Exit(g.bb[0], x));
  EXPECT_FALSE(TN_Live_In_Reg_On_Entry(g.bb[2], x));
  EXPECT_FALSE(TN_Live_In_Reg_On_Entry(g.bb[1], y));
  EXPECT_TRUE(TN_Live_In_Reg_On_Exit(g.bb[0], copy));
}

}  // namespace
