// Register classes of TNs and the register tests of the allocators.
#include "cor/ra/ra_util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "com/ir/cfg_graph.h"
#include "cor/ra/bb_tn_use.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

struct RaUtil : testing::Test {
  void SetUp() override {
    Init_Machine_Description();
    start_routine();
  }
};

TEST_F(RaUtil, ClassBySizeKindAndDefinition) {
  Init_TN_Rclass_Map();
  struct Case {
    int size;
    bool is_float, is_vector;
    int want;
  } cases[] = {
      {4, false, false, RC_GPR}, {2, false, false, RC_GPR}, {8, false, false, RC_DREG},
      {4, true, false, RC_FPR},  {8, true, false, RC_FPR},  {16, false, false, RC_VREG},
      {16, false, true, RC_VREG}, {8, false, true, RC_FPR},
  };
  for (const Case &c : cases) {
    TN *t = New_TN(c.size, c.is_float, c.is_vector);
    EXPECT_EQ(TN_Rclass(t), c.want) << c.size << " " << c.is_float << " " << c.is_vector;
  }
  // A register-bound TN has its register's class.
  TN *p = New_TN(4, false, false);
  p->flags |= TN_PARM;
  p->reg = (int16_t)Reg_By_Name("f1");
  EXPECT_EQ(TN_Rclass(p), RC_FPR);
  // The map caches: a later change of the TN does not change its class.
  TN *t = New_TN(4, false, false);
  EXPECT_EQ(TN_Rclass(t), RC_GPR);
  t->size = 16;
  EXPECT_EQ(TN_Rclass(t), RC_GPR);
  EXPECT_EQ(Compute_TN_Rclass(t), RC_VREG);
}

TEST_F(RaUtil, TwelveByteVectorIsAnInternalError) {
  TN *t = New_TN(12, false, true);
  // The internal-error report goes to standard output and names the site.
  EXPECT_DEATH(
      {
        dup2(2, 1);
        Compute_TN_Rclass(t);
      },
      "Internal Error: ra_util\\.[0-9]+");
}

TEST_F(RaUtil, MapGrowsByAFifthOfTheTnCount) {
  while (Next_TN_Number() < 1000) New_TN(4, false, false);
  Init_TN_Rclass_Map();
  EXPECT_EQ(TN_Rclass_Map_Capacity(), 2 * Next_TN_Number());
  while (Next_TN_Number() < 2100) New_TN(4, false, false);
  TN *late = New_TN(4, false, false);
  EXPECT_EQ(TN_Rclass(late), RC_GPR);
  EXPECT_EQ(TN_Rclass_Map_Capacity(), Next_TN_Number() * 6 / 5);
}

TEST_F(RaUtil, OverlapAndComponentsOfPairs) {
  int r3 = Reg_By_Name("r3"), r4 = Reg_By_Name("r4"), r5 = Reg_By_Name("r5");
  int pair = 9;  // (r3, r4)
  ASSERT_EQ(Reg_Row(pair).ncomponents, 2);
  EXPECT_TRUE(Regs_Overlap(r3, r3));
  EXPECT_FALSE(Regs_Overlap(r3, r4));
  EXPECT_TRUE(Regs_Overlap(pair, r3));
  EXPECT_TRUE(Regs_Overlap(r4, pair));
  EXPECT_FALSE(Regs_Overlap(pair, r5));
  // Half 2 is the first component, any other the second.
  EXPECT_EQ(Component_Reg(pair, 2), Reg_Row(pair).comp[0]);
  EXPECT_EQ(Component_Reg(pair, 1), Reg_Row(pair).comp[1]);
  // The pair halves named by an instruction's flags.
  EXPECT_EQ(Select_Component_Reg(-1, pair, 0x100000, 8), Component_Reg(pair, 1));
  EXPECT_EQ(Select_Component_Reg(-1, pair, 0x2000000, 8), Component_Reg(pair, 2));
  EXPECT_EQ(Select_Component_Reg(1, pair, 0x10000 << 1, 8), Component_Reg(pair, 1));
  EXPECT_EQ(Select_Component_Reg(1, pair, 0x10000, 8), pair);  // operand 0's flag only
  EXPECT_EQ(Select_Component_Reg(0, r3, 0x10000, 4), r3);
  EXPECT_EQ(Find_Wider_Reg(2, Reg_Row(pair).comp[0]), pair);
  EXPECT_EQ(Find_Wider_Reg(2, Reg_By_Name("f1")), -1);
}

TEST_F(RaUtil, BlockUsesAndExitRenames) {
  Graph g(1);
  TN *a = New_TN(4, false, false), *b = New_TN(4, false, false), *c = New_TN(4, false, false);
  g.ins(0, OP_IADD, b, a, a);   // reads a, defines b
  g.ins(0, OP_IADD, a, b, b);   // redefines a
  g.logif(0, c, 1, b, 0, 0);
  EXPECT_TRUE(BB_Reads_TN_Before_Def(g.bb[0], a));
  EXPECT_TRUE(BB_Reads_TN_Before_Def(g.bb[0], c));   // only the exit reads it
  EXPECT_FALSE(BB_Reads_TN_Before_Def(g.bb[0], b));  // defined before any read
  TN *d = New_TN(4, false, false);
  BB_Replace_Exit_TN(g.bb[0], c, d);
  EXPECT_EQ(g.bb[0]->left, d);
  EXPECT_EQ(g.bb[0]->right, b);
}

TEST_F(RaUtil, SpillTypesAndSpareWords) {
  EXPECT_EQ(Spill_TY_Of_TN(New_TN(16, false, true))->size, 16);
  EXPECT_EQ(Spill_TY_Of_TN(New_TN(4, true, false))->size, 4);
  EXPECT_EQ(Spill_TY_Of_TN(New_TN(8, true, false))->size, 8);
  EXPECT_EQ(Spill_TY_Of_TN(New_TN(8, false, false))->size, 8);
  EXPECT_EQ(Spill_TY_Of_TN(New_TN(2, false, false))->size, 4);
  Clear_TN_Spare_Words();
  TN *t = New_TN(4, false, false);  // made after the clear: grows on demand
  EXPECT_EQ(TN_Cur_Reg(t), 0);
  Set_TN_Cur_Reg(t, 7);
  EXPECT_EQ(TN_Cur_Reg(t), 7);
  EXPECT_EQ(TN_Home(t), nullptr);
}

// A word defined by a long left-leaning expression gets its spill type from
// the bottom of the spine: unsigned and pointer words come back
// zero-extended, signed ones do not, at every level and in any order asked.
TEST_F(RaUtil, SpillTypesOfLeftLeaningChains) {
  Clear_TN_Spare_Words();
  for (int betype : {BETYPE_U4, BETYPE_I4}) {
    std::vector<TN *> levels;
    ND *tree = Make_TY_Node(BETYPE_TY(betype));
    for (int i = 0; i < 50; ++i) {
      tree = Make_Node_2(OP_IADD, tree, Make_TY_Node(BETYPE_TY(betype)), 0);
      INS *ins = Gen_INS(2);
      ins->opcode = OP_IADD;
      ins->source = tree;
      ins->result = New_TN(4, false, false);
      ins->result->definer = ins;
      levels.push_back(ins->result);
    }
    // Deepest first, then from the top: both orders meet answers kept on the way.
    for (int i = 49; i >= 0; i -= 7) EXPECT_EQ(TY_BETYPE(Spill_TY_Of_TN(levels[(size_t)i])), betype) << i;
    for (TN *t : levels) EXPECT_EQ(TY_BETYPE(Spill_TY_Of_TN(t)), betype);
  }
}

}  // namespace
