// The SSA transformation gate: levels, the step limit, the exempt routine,
// the disable set and the seeded random switch.
#include "cor/ssa/ssa_gate.h"

#include <gtest/gtest.h>

#include <string>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"

namespace {

// Drives the gate through its globals: each test starts from a fresh Gate_State at level 6, a
// restarted step counter and a rebuilt disable set, changes one or two settings, then checks the
// answers it gets. Settings kept outside the gate are read only by their setup calls, so
// build_disable_set must follow a change to the lists and set_random_seed a change to
// compiler_params. Tests that change those tables put them back before they end.
class SsaGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_trace_state();
    init_ctrl_table("korvoyorcf");
    Start_Opt_Counter();
    gate = Gate_State{};
    gate.level = 6;
    build_disable_set();
  }
  // Asks for n and reports it done when allowed; the answers as text.
  static std::string ask(int n, int times) {
    std::string answers;
    for (int i = 0; i < times; ++i) {
      int ok = optimisation_allowed(n);
      if (ok) optimisation_done(nullptr, n, 0);
      answers += ok ? '1' : '0';
    }
    return answers;
  }
};

TEST_F(SsaGateTest, TablesHoldNamesAndLevels) {
  EXPECT_STREQ(transform_name(256), "common subexpression eliminated");
  EXPECT_STREQ(transform_name(439), "literal_loadhi_converted_to_ildlit");
  EXPECT_STREQ(transform_name(254), "exit test of two counters compares their walks");
  EXPECT_STREQ(transform_name(255), "exit test of an iterator made on another");
  EXPECT_STREQ(transform_name(175), "signed divide of a non-negative value made unsigned");
  EXPECT_STREQ(transform_name(164), "zero remainder test replaced with multiply by inverse");
  int at_six = 0;
  // Numbers start at 1 and the count is inclusive. The total covers entries not sampled below: one
  // moving into or out of level 6 changes it, but a move between two lower levels does not.
  for (int n = 1; n <= TRANSFORM_COUNT; ++n) at_six += transform_min_level(n) == 6;
  EXPECT_EQ(at_six, 275);
  struct Case {
    int n, level;
  } cases[] = {{23, 0}, {25, 0}, {12, 2}, {256, 2}, {14, 3}, {244, 3}, {27, 4}, {167, 4}, {60, 5}, {162, 5}, {259, 6}};
  for (const Case &c : cases) EXPECT_EQ(transform_min_level(c.n), c.level) << c.n;
}

TEST_F(SsaGateTest, LevelAndLimit) {
  gate.level = 2;
  EXPECT_EQ(ask(259, 1), "0") << "level 6 transformation at level 2";
  EXPECT_EQ(ask(23, 1), "1");
  // The counter is 3 now: a limit of 5 lets requests at 3, 4 and 5 through.
  gate.limit = 5;
  EXPECT_EQ(ask(256, 5), "11100");
  EXPECT_EQ(opt_step_counter, 6) << "refused requests do not count";
}

TEST_F(SsaGateTest, ExemptRoutineIgnoresEverythingAndCountsNothing) {
  gate.level = 1;
  gate.limit = 1;
  gate.popass = true;
  // Level 1 would refuse 259, which needs 6, and the counter starts at 2, already past the limit
  // of 1; popass overrides both.
  EXPECT_EQ(ask(259, 3), "111");
  EXPECT_EQ(opt_step_counter, 2);
  EXPECT_TRUE(transformation_wanted(259));
}

TEST_F(SsaGateTest, DisableAndEnableLists) {
  // The table keeps plain pointers to these nodes, hence static. The disable list reads 221, then
  // 216.
  static ctrl_list_node d216{"216", nullptr, nullptr}, d221{"221", &d216, nullptr}, e221{"221", nullptr, nullptr};
  ctrl_table[CTRL_opt_disable].cur.list = &d221;
  ctrl_table[CTRL_opt_enable].cur.list = &e221;
  build_disable_set();
  EXPECT_EQ(ask(216, 1), "0");
  EXPECT_EQ(ask(221, 1), "1") << "a number on both lists is enabled";
  EXPECT_FALSE(transformation_wanted(216));
  ctrl_table[CTRL_opt_disable].cur.list = nullptr;
  ctrl_table[CTRL_opt_enable].cur.list = nullptr;
}

TEST_F(SsaGateTest, RandomSwitchHoldsForAPeriodAndAdvancesOnRefusals) {
  compiler_params[46] = {0x1234, true};
  compiler_params[47] = {3, true};
  set_random_seed();
  gate.level = 6;
  // The held bit is drawn on calls 0, 3, 6, ...: runs of three equal answers.
  std::string a;
  // 256 needs only level 2 and is on no list, so a 0 here can come only from the random bit.
  for (int i = 0; i < 12; ++i) a += optimisation_allowed(256) ? '1' : '0';
  for (size_t i = 0; i < a.size(); i += 3) EXPECT_TRUE(a[i] == a[i + 1] && a[i] == a[i + 2]) << a;
  // Without both answers present, the check for equal runs would also pass with the switch off.
  EXPECT_NE(a.find('0'), std::string::npos) << a;
  EXPECT_NE(a.find('1'), std::string::npos) << a;
  // A request refused by its level still draws from the sequence: after
  // six refusals the next six answers are those of calls 6..11.
  set_random_seed();
  gate.level = 1;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(optimisation_allowed(256), 0);
  gate.level = 6;
  std::string b;
  for (int i = 0; i < 6; ++i) b += optimisation_allowed(256) ? '1' : '0';
  // The six refusals use up the draws of calls 0 and 3. Had they drawn nothing, b would repeat the
  // first six answers instead.
  EXPECT_EQ(b, a.substr(6));
  compiler_params[46] = {0, false};
  compiler_params[47] = {0, false};
}

TEST_F(SsaGateTest, PeriodWithoutSeedWarnsAndStaysOff) {
  compiler_params[47] = {4, true};
  testing::internal::CaptureStdout();
  set_random_seed();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "warning: -tm47,x must be used in conjunction with -tm46,x to set an initial seed!\n");
  EXPECT_EQ(gate.period, 0u);
  compiler_params[47] = {0, false};
}

TEST_F(SsaGateTest, DelayRecordsTheEarliestRestartRound) {
  gate.round = 1;
  EXPECT_EQ(delay_until_round(3), 0);
  // Asking for 5 after 3 must not overwrite the earlier round; 0 means wait, and 1 comes once the
  // round is reached.
  EXPECT_EQ(delay_until_round(5), 0);
  EXPECT_EQ(gate.restart_round, 3);
  gate.round = 3;
  EXPECT_EQ(delay_until_round(3), 1);
}

}  // namespace
