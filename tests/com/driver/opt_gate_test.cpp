/*
 * Checks the gate that numbers optimization steps and refuses those beyond the max_opts control.
 * Each test starts from reset trace flags, a fresh control table and a restarted counter, then
 * sets a limit and looks at the answers, the counter, the log or the controls that were switched
 * off.
 */
#include "com/driver/opt_gate.h"

#include <gtest/gtest.h>

#include <string>

#include "com/driver/controls.h"
#include "com/driver/trace.h"

namespace {

class OptGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_trace_state();
    init_ctrl_table("korvoyorcf");
    Start_Opt_Counter();
  }
  // The answers of n requests.
  static std::string ask(int n) {
    std::string answers;
    for (int i = 0; i < n; ++i) answers += Count_Opt_Step("step", "f") ? '1' : '0';
    return answers;
  }
};

TEST_F(OptGateTest, LimitCountsFromTwo) {
  struct Case {
    int32_t max_opts;
    // Numbering starts at 2, so limit 4 grants steps 2, 3 and 4 and refuses 5 and 6, limit 1
    // refuses everything, and 0 means no limit.
    const char* answers;
  } cases[] = {{0, "11111"}, {1, "00000"}, {2, "10000"}, {4, "11100"}};
  for (const Case& c : cases) {
    // Restarts the counter for each case; otherwise numbers would run on from the previous one.
    SetUp();
    ctrl_table[CTRL_max_opts].cur.num = c.max_opts;
    EXPECT_EQ(ask(5), c.answers) << c.max_opts;
    EXPECT_EQ(opt_step_counter, 7) << "refused steps are counted too";
  }
}

TEST_F(OptGateTest, DebugFlagAllowsWithoutCounting) {
  ctrl_table[CTRL_max_opts].cur.num = 1;
  set_trace_flag(TRACE_DEBUG, 170);
  EXPECT_EQ(ask(3), "111");
  EXPECT_EQ(opt_step_counter, 2);
}

TEST_F(OptGateTest, LogLine) {
  set_trace_flag(33, 16);
  ctrl_table[CTRL_max_opts].cur.num = 3;
  ::testing::internal::CaptureStdout();
  Count_Opt_Step("Compress_BBs", "main");
  Count_Opt_Step("move block LOGIF2", "main");
  // This request is number 4, over the limit of 3, so it prints nothing but still uses up its
  // number; the next logged step is therefore 5.
  Count_Opt_Step("refused", "main");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "opt:      2 main Compress_BBs\nopt:      3 main move block LOGIF2\n");
  progress_bits = PROGRESS_UTIME;
  ctrl_table[CTRL_max_opts].cur.num = 0;
  ::testing::internal::CaptureStdout();
  Count_Opt_Step("x", "g");
  std::string timed = ::testing::internal::GetCapturedStdout();
  // The time varies from run to run, so only the text before it is compared.
  EXPECT_EQ(timed.rfind("opt:      5 g x t=", 0), 0u) << timed;
  progress_bits = 0;
}

TEST_F(OptGateTest, RefusedControlsAreSwitchedOff) {
  ctrl_table[CTRL_constpool].cur.num = 1;
  ctrl_table[CTRL_fastmath].cur.num = 1;
  ctrl_table[CTRL_max_opts].cur.num = 1;  // refuses everything
  gate_opt_controls_at_start();
  EXPECT_EQ(ctrl_num(CTRL_constpool), 0);
  EXPECT_EQ(ctrl_num(CTRL_fastmath), 0);
  // Unlike the two above, this control ends at 1 although no request is granted.
  EXPECT_EQ(ctrl_num(CTRL_fltedge), 1);
  ctrl_table[CTRL_flow].cur.num = 1;
  ctrl_table[CTRL_zone].cur.num = 1;
  gate_opt_controls_per_pu();
  EXPECT_EQ(ctrl_num(CTRL_flow), 0);
  EXPECT_EQ(ctrl_num(CTRL_zone), 0);
  // Only controls that are on ask: three at start, two per routine here.
  EXPECT_EQ(opt_step_counter, 2 + 3 + 2);
  // With room left the controls stay.
  SetUp();
  ctrl_table[CTRL_flow].cur.num = 1;
  gate_opt_controls_per_pu();
  EXPECT_EQ(ctrl_num(CTRL_flow), 1);
}

}  // namespace
