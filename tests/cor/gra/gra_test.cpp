// The full global allocator on small hand-built routines: which TNs are
// global, dead code going before allocation, values read where no
// definition reaches getting one, and the register bindings it leaves for
// the local allocator (one register per live range, on entry and exit of
// every block where the value lives, preserved ones across calls).
#include <gtest/gtest.h>

#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"
#include "com/irb/irb.h"
#include "cor/gra/gra.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

struct Gra : testing::Test {
  void SetUp() override {
    Init_Machine_Description();
    Irb_TNs() = Irb_PU_TNs{};
  }
  static TN *lit(int v) { return Gen_Lit_TN(v, 4); }
  static bool has_ins(BB *bb, const TN *result) {
    for (INSCH *l = bb->first; l; l = l->next)
      if (l->ins && l->ins->result == result) return true;
    return false;
  }
};

TEST_F(Gra, GlobalsCrossBlocksAndGetOneRegisterWhereTheyLive) {
  Graph g(3);
  TN *x = New_TN(4, false, false), *y = New_TN(4, false, false), *t = New_TN(4, false, false);
  TN *dead = New_TN(4, false, false);
  g.ins(0, OP_IADD, x, lit(1), lit(2));
  g.ins(0, OP_IADD, dead, lit(3), lit(4));  // nothing reads it
  g.ins(0, OP_IADD, t, lit(5), lit(6));     // read in its own block only
  g.ins(0, OP_IADD, y, t, x);
  g.go(0, 1);
  g.ins(1, OP_IADD, y, y, x);               // a loop: y and x live around it
  g.logif(1, y, 4, lit(100), 1, 2);
  g.ret(2);
  g.bb[2]->ret[0] = y;
  Full_GRA();
  GRA_Tables &tab = Gra_Tables();
  EXPECT_GE(Global_Index(x), 0);
  EXPECT_GE(Global_Index(y), 0);
  EXPECT_LT(Global_Index(t), 0);
  EXPECT_FALSE(has_ins(g.bb[0], dead));
  EXPECT_TRUE(has_ins(g.bb[0], t));
  const int rx = GRB_Reg_On_Entry(g.bb[1], x), ry = GRB_Reg_On_Entry(g.bb[1], y);
  EXPECT_GT(rx, 0);
  EXPECT_GT(ry, 0);
  EXPECT_NE(rx, ry);
  EXPECT_EQ(GRB_Reg_On_Exit(g.bb[0], x), rx);
  EXPECT_EQ(GRB_Reg_On_Exit(g.bb[1], y), ry);
  EXPECT_EQ(GRB_Reg_On_Entry(g.bb[2], y), ry);
  // x is not live into the return block.
  EXPECT_EQ(GRB_Reg_On_Entry(g.bb[2], x), 0);
  // The loop block got a nest level from the flow graph.
  EXPECT_EQ(g.bb[1]->nest, 1);
  EXPECT_EQ(tab.bb_weight[(size_t)g.bb[1]->number], 10.0);
}

TEST_F(Gra, ReadWithoutReachingDefinitionGetsOne) {
  Graph g(2);
  TN *u = New_TN(4, false, false), *v = New_TN(4, false, false);
  g.go(0, 1);
  g.ins(1, OP_IADD, v, u, lit(1));  // u is never defined
  g.ret(1);
  g.bb[1]->ret[0] = v;
  Full_GRA();
  INSCH *head = g.bb[1]->first;
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->ins->opcode, OP_EXPOSED_USE);
  EXPECT_EQ(head->ins->result, u);
}

}  // namespace

// A value only dead code reads goes in the same elimination: a counter
// that a loop keeps up and nothing after the loop reads, and a chain of
// definitions across blocks whose last link is dead.  The loop's own
// control and the returned value stay.
TEST_F(Gra, DeadCodeCountsOnlyNeededReads) {
  Graph g(3);
  TN *i = New_TN(4, false, false), *n = New_TN(4, false, false), *a = New_TN(4, false, false);
  TN *b = New_TN(4, false, false), *c = New_TN(4, false, false);
  g.ins(0, OP_IADD, i, lit(0), lit(0));
  g.ins(0, OP_IADD, n, lit(0), lit(0));
  g.ins(0, OP_IADD, a, lit(7), lit(8));  // read only by b, which only c reads
  g.go(0, 1);
  g.ins(1, OP_IADD, n, n, lit(3));       // loop-carried, never read after the loop
  g.ins(1, OP_IADD, b, a, n);
  g.ins(1, OP_IADD, i, i, lit(1));
  g.logif(1, i, 4, lit(10), 1, 2);
  g.ins(2, OP_IADD, c, b, lit(1));       // dead: nothing reads c
  g.ret(2);
  g.bb[2]->ret[0] = i;
  Full_GRA();
  EXPECT_FALSE(has_ins(g.bb[1], n));
  EXPECT_FALSE(has_ins(g.bb[0], n));
  EXPECT_FALSE(has_ins(g.bb[1], b));
  EXPECT_FALSE(has_ins(g.bb[0], a));
  EXPECT_FALSE(has_ins(g.bb[2], c));
  EXPECT_TRUE(has_ins(g.bb[1], i));
  EXPECT_TRUE(has_ins(g.bb[0], i));
  EXPECT_GT(GRB_Reg_On_Entry(g.bb[1], i), 0);
  EXPECT_EQ(GRB_Reg_On_Entry(g.bb[1], n), 0);
}
