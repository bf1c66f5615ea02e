// Control pragmas: records by position, replay, reapplication, the routine
// value set and the routine-controls listing.
#include "com/driver/ctrl_pragmas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/ctrl_sets.h"
#include "com/driver/trace.h"

namespace {

class CtrlPragmas : public testing::Test {
 protected:
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    reset_ctrl_assign_state();
    reset_ctrl_sets();
    reset_ctrl_pragmas();
    reset_trace_state();
    save_ctrl_val_set(cmd_line_values);
  }
};

// Three pragmas at positions 10, 20 and 30 set unroll to 1, 2 and 3.
void three_unroll_pragmas() {
  for (int i = 1; i <= 3; ++i) {
    const std::string text = "unroll=" + std::to_string(i);
    ASSERT_NE(Process_Pragma(text.c_str(), 10 * i), nullptr);
  }
}

TEST_F(CtrlPragmas, ChangesAreRecordedAndNamed) {
  const char* answer = Process_Pragma("  unroll = 5 ,  alias=2", 100);
  ASSERT_NE(answer, nullptr);
  EXPECT_STREQ(answer, "\n0");
  EXPECT_EQ(ctrl_num(CTRL_unroll), 5);
  EXPECT_EQ(ctrl_num(CTRL_alias), 2);
  EXPECT_STREQ(Process_Pragma("unroll=6", 200), "\n1");
}

TEST_F(CtrlPragmas, NoChangeAnswersTheTextAndRecordsNothing) {
  const char* text = "unroll=0";
  // This compares pointers: without a change the caller gets its own text back. unroll is already
  // 0, so the assignment changes nothing.
  EXPECT_EQ(Process_Pragma(text, 10), text);
  // Nothing was recorded: positioning keeps the command-line values.
  ASSERT_NE(Process_Pragma("unroll=4", 20), nullptr);
  position_controls_at(15);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 0);
  position_controls_at(25);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 4);
}

TEST_F(CtrlPragmas, SyntaxErrorAnswersNull) {
  // Null is kept for text that cannot be parsed, which sets it apart from the unchanged text
  // returned for "no change".
  EXPECT_EQ(Process_Pragma("unroll==,=", 10), nullptr);
}

TEST_F(CtrlPragmas, PositioningReplaysFromTheCommandLine) {
  three_unroll_pragmas();
  struct {
    int position, unroll;
  } steps[] = {
      {0, 0}, {25, 2}, {30, 3}, {1000, 3}, {15, 1}, {9, 0}, {20, 2}, {0, 0}, {10, 1},
  };
  for (const auto& s : steps) {
    position_controls_at(s.position);
    EXPECT_EQ(ctrl_num(CTRL_unroll), s.unroll) << "position " << s.position;
  }
  // After the command-line values are restored, positioning starts over.
  position_controls_at(30);
  restore_cmd_line_controls();
  EXPECT_EQ(ctrl_num(CTRL_unroll), 0);
  position_controls_at(20);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 2);
}

TEST_F(CtrlPragmas, ReapplicationSetsExactlyTheRecordedValues) {
  const char* first = Process_Pragma("unroll=7", 10);
  ASSERT_NE(first, nullptr);
  // The name is copied before the next Process_Pragma call, so the test does not depend on how
  // long the returned pointer stays valid.
  const std::string name = first;
  ASSERT_NE(Process_Pragma("unroll=8", 20), nullptr);
  restore_cmd_line_controls();
  EXPECT_EQ(ctrl_num(CTRL_unroll), 0);
  // Passing a record's name back applies that record again: the value becomes 7, not the 8
  // recorded later. A number without a record, such as 77 below, gives null.
  EXPECT_NE(Process_Pragma(name.c_str(), 999), nullptr);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 7);
  EXPECT_EQ(Process_Pragma("\n77", 1), nullptr);
}

TEST_F(CtrlPragmas, PushAndPopInAnyCase) {
  ASSERT_NE(Process_Pragma("unroll=3", 5), nullptr);
  ASSERT_NE(Process_Pragma("%PUSH unroll=9", 10), nullptr);
  // The push saves the 3 set at position 5 and stores 9; the pop brings 3 back.
  EXPECT_EQ(ctrl_num(CTRL_unroll), 9);
  const char* popped = Process_Pragma("% Pop unroll", 20);
  ASSERT_NE(popped, nullptr);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 3);
  // The pop was recorded as a change back to 3 at position 20.
  position_controls_at(15);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 9);
  position_controls_at(25);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 3);
}

TEST_F(CtrlPragmas, ShowPrintsWithoutChanging) {
  testing::internal::CaptureStdout();
  const char* text = "%show 123 unroll";
  const char* answer = Process_Pragma(text, 10);
  const std::string out = testing::internal::GetCapturedStdout();
  // Showing records nothing, so the answer is again the caller's own pointer.
  EXPECT_EQ(answer, text);
  EXPECT_NE(out.find("CONTROL VALUE of unroll at 123"), std::string::npos) << out;
}

TEST_F(CtrlPragmas, RoutineTopValuesAreSavedAndRestored) {
  ASSERT_EQ(parse_ctrl_assignments("reg=2,fp=1,unroll=4", 0), 0);
  ASSERT_TRUE(create_pu_context());
  // A value other than 0 is planted so that the check below proves that entering the routine
  // clears the word.
  Cur_PU->flags_word = 77;
  enter_routine_controls();
  EXPECT_TRUE(in_routine);
  EXPECT_EQ(Cur_PU->ra_level, 2);
  EXPECT_EQ(Cur_PU->fp_used, 1);
  EXPECT_EQ(Cur_PU->flags_word, 0);
  // A pragma inside the routine changes a value until the routine ends.
  ASSERT_NE(Process_Pragma("unroll=9", 50), nullptr);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 9);
  leave_routine_controls();
  EXPECT_FALSE(in_routine);
  EXPECT_EQ(ctrl_num(CTRL_unroll), 4);
  release_pu_context();
}

TEST_F(CtrlPragmas, TargetSettingsFollowTheRoutineControls) {
  ASSERT_TRUE(create_pu_context());
  // Run once with the defaults, so that the 6 and 2 checked later can only come from g=1 and
  // reg=2.
  apply_routine_controls_to_target();
  EXPECT_EQ(cg_debug_info_word, 0);
  EXPECT_EQ(cg_register_level_mode, 0);
  ASSERT_EQ(parse_ctrl_assignments("g=1,reg=2", 0), 0);
  apply_routine_controls_to_target();
  EXPECT_EQ(cg_debug_info_word, 6);
  EXPECT_EQ(cg_register_level_mode, 2);
  EXPECT_EQ(Cur_PU->ra_level, 2);
  release_pu_context();
}

TEST_F(CtrlPragmas, RoutineControlsListing) {
  ASSERT_EQ(parse_ctrl_assignments("unroll=4,inline=foo:3+bar", 0), 0);
  set_trace_flag(TRACE_DEBUG, 12);
  set_trace_flag(TRACE_DEBUG, 40);
  std::FILE* f = std::tmpfile();
  print_routine_ctrls(f);
  // The listing leaves the file position at the end, so it must be rewound before reading.
  std::rewind(f);
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) out += buf;
  std::fclose(f);
  EXPECT_NE(out.find(" # unroll = 4\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" # inline = foo:3,bar\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" # -tc 12 40\n"), std::string::npos) << out;
  // alias was not set in this test, and the listing leaves it out.
  EXPECT_EQ(out.find("alias"), std::string::npos) << out;
}

}  // namespace

namespace {

// Pragmas are held to the supported maxima like the command line.
TEST_F(CtrlPragmas, ChangesAreClamped) {
  ASSERT_NE(Process_Pragma("reg=3,alias=5", 10), nullptr);
  // Values that are too high are lowered to the maximum and not refused: reg goes from 3 to 2 and
  // alias from 5 to 3.
  EXPECT_EQ(ctrl_num(CTRL_reg), 2);
  EXPECT_EQ(ctrl_num(CTRL_alias), 3);
}

}  // namespace
