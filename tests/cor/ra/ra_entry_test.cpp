// The register-allocation step: the choice of the simple allocator, the
// huge-routine fall-back and its cautions, and the registers counted used.
#include "cor/ra/ra.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "com/driver/controls.h"
#include "com/ir/cfg_graph.h"
#include "com/irb/irb.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

struct RaEntry : testing::Test {
  void SetUp() override {
    Init_Machine_Description();
    start_routine();
    Irb_TNs() = Irb_PU_TNs{};
    for (int id : {CTRL_flow, CTRL_mopt, CTRL_postopt, CTRL_sched}) ctrl_table[id].cur.num = 0;
  }
  void TearDown() override {
    for (int id : {CTRL_flow, CTRL_mopt, CTRL_postopt, CTRL_sched}) ctrl_table[id].cur.num = 0;
    progress_bits = 0;
  }
};

TEST_F(RaEntry, SimplePathOnlyWhenNothingAsksForTheFullAllocators) {
  struct Case {
    int reg, flow, mopt, postopt, sched;
    bool simple;
  } cases[] = {
      {0, 0, 0, 0, 0, true}, {0, 0, 1, 0, 0, true}, {0, 1, 0, 0, 0, false}, {0, 0, 2, 0, 0, false},
      {0, 0, 0, 1, 0, false}, {0, 0, 0, 0, 1, false}, {1, 0, 0, 0, 0, false}, {3, 0, 0, 0, 0, false},
  };
  for (const Case &c : cases) {
    PU().reg = c.reg;
    ctrl_table[CTRL_flow].cur.num = c.flow;
    ctrl_table[CTRL_mopt].cur.num = c.mopt;
    ctrl_table[CTRL_postopt].cur.num = c.postopt;
    ctrl_table[CTRL_sched].cur.num = c.sched;
    EXPECT_EQ(Use_Simple_Reg_Alloc(), c.simple) << c.reg << c.flow << c.mopt << c.postopt << c.sched;
  }
}

// A routine of `blocks` blocks and about `tns` TNs at `reg` level.
void make_routine(int blocks, int tns, int reg) {
  Graph g(blocks);
  PU().reg = reg;
  while (Next_TN_Number() < tns) New_TN(4, false, false);
}

TEST_F(RaEntry, HugeRoutineFallsBackToTheSimpleAllocatorAtLowLevels) {
  make_routine(1001, 4000, 1);
  progress_bits = PROGRESS_FAILURES;
  testing::internal::CaptureStdout();
  GRA();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(simple_mode);
  EXPECT_NE(out.find("Caution: huge PU is disabling Full_GRA/LRA() (1001 BBs, 4000 TNs)\n"), std::string::npos) << out;
  // Without the failures class nothing is printed.
  make_routine(1001, 4000, 1);
  progress_bits = 0;
  testing::internal::CaptureStdout();
  GRA();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(simple_mode);
}

TEST_F(RaEntry, LimitsAreStrictAndHighLevelsKeepTheFullAllocators) {
  // Exactly 1000 blocks: the full allocators.
  make_routine(1000, 4000, 1);
  GRA();
  EXPECT_FALSE(simple_mode);
  // Above the limits at level 2 only the caution is printed.
  make_routine(1001, 4000, 2);
  progress_bits = PROGRESS_FAILURES;
  testing::internal::CaptureStdout();
  GRA();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(simple_mode);
  EXPECT_NE(out.find("contains 1001 Basic Blocks and 4000 Expressions. Excessive build times likely.\n"),
            std::string::npos)
      << out;
}

TEST_F(RaEntry, UsedRegistersWidenToTheirOverlapsAndPickCalleeSaves) {
  std::memset(reg_used, 0, sizeof reg_used);
  int pair = 9, r3 = Reg_By_Name("r3"), r4 = Reg_By_Name("r4"), r31 = Reg_By_Name("r31");
  reg_used[pair] = 1;
  reg_used[r31] = 1;
  Widen_Regs_Used();
  EXPECT_TRUE(reg_used[r3]);
  EXPECT_TRUE(reg_used[r4]);
  EXPECT_FALSE(reg_used[pair]);  // the pair row is no real register
  EXPECT_FALSE(reg_used[Reg_By_Name("r5")]);
  bool save[124];
  Callee_Save_Flags(save);
  EXPECT_TRUE(save[r31]);   // callee-saved
  EXPECT_FALSE(save[r3]);   // volatile
}

}  // namespace
