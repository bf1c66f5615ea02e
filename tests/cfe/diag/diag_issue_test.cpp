/*
 * Issues diagnostics through the public entry points and checks the printed text, the counters and
 * the way a run ends. The tests steer the code through globals such as the reporting threshold,
 * the control table and the display flags, then issue messages and read what was printed since the
 * last output() call. Text that a test leaves unread therefore turns up in its next comparison.
 * Tests that expect the process to end first point diag_stream at stderr, because a death test
 * matches only what the child writes there.
 */
#include "cfe/diag/diag_issue.h"

#include <gtest/gtest.h>

#include <string>

#include "cfe/names/scope_stack.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/diag_fixture.h"

namespace {

class DiagIssue : public DiagTest {
 protected:
  // The base set-up must run first: it clears the line map into which a.c is then entered with
  // sequence numbers 1 to 20.
  void SetUp() override {
    DiagTest::SetUp();
    a_ = primary_file(20, "a.c");
  }
  il_source_file* a_;
};

TEST_F(DiagIssue, PrintedForms) {
  // The printed column is one less than the stored one, so column 5 appears as 4 and column 1 as
  // 0.
  source_position p = at(12, 5);
  // The severity picks the word, numbers adds the message number with "-D" for a discretionary
  // error, and brief drops the blank line after the message. Without a position the word starts
  // with a capital.
  struct Case {
    int severity;
    bool numbers;
    bool brief;
    const source_position* pos;
    const char* expected;
  } cases[] = {
      {ds_error, false, false, &p, "a.c(12,4): error: \"x\" has already been declared in the current scope\n\n"},
      {ds_error, true, false, &p, "a.c(12,4): error 102: \"x\" has already been declared in the current scope\n\n"},
      {ds_discretionary, true, false, &p, "a.c(12,4): error 102-D: \"x\" has already been declared in the current scope\n\n"},
      {ds_warning, true, true, &p, "a.c(12,4): warning 102: \"x\" has already been declared in the current scope\n"},
      {ds_warning, false, false, nullptr, "Warning: \"x\" has already been declared in the current scope\n\n"},
      {ds_error, false, false, nullptr, "Error: \"x\" has already been declared in the current scope\n\n"},
  };
  for (const Case& c : cases) {
    display_error_number = c.numbers;
    brief_diagnostics = c.brief;
    diag_at_str(c.severity, 102, c.pos, "x");
    EXPECT_EQ(output(), c.expected);
  }
  // Both flags are globals that the loop left set by its last case; the text expected below has no
  // number and ends in a blank line.
  display_error_number = 0;
  brief_diagnostics = 0;
  // Column 0 means that no column is known, so only the line is printed.
  source_position no_column = at(3);
  warning_at(162, &no_column);
  EXPECT_EQ(output(), "a.c(3): warning: unrecognized #pragma\n\n");
}

TEST_F(DiagIssue, EndOfSourceAndStandardInput) {
  // Closing a.c at 20 makes 21 the number one past its end, which is reported as the end of the
  // source and not as a line.
  end_line_map_entry(a_, 20);
  source_position end = at(21, 1);
  error_at(162, &end);
  EXPECT_EQ(output(), "At end of source: error: unrecognized #pragma\n\n");

  // Standard input prints balanced text: "Line N, col. C".
  reset_line_map();
  // The map was cleared first because this file starts at sequence number 1 again and would
  // overlap a.c.
  primary_file(5, "-");
  source_position in_stdin = at(2, 3);
  warning_at(162, &in_stdin);
  EXPECT_EQ(output(), "Line 2, col. 2: warning: unrecognized #pragma\n\n");
  source_position no_column = at(2);
  warning_at(162, &no_column);
  EXPECT_EQ(output(), "Line 2: warning: unrecognized #pragma\n\n");
}

TEST_F(DiagIssue, CountersAndThresholds) {
  source_position p = at(1, 1);
  remark_at(162, &p);  // below the reporting threshold: neither printed nor counted
  EXPECT_EQ(output(), "");
  EXPECT_EQ(remark_count, 0);
  warning_at(162, &p);
  error_at(162, &p);
  // A discretionary error counts as an error: with the one from error_at it makes two.
  discretionary_error_at(&p, 162);
  EXPECT_EQ(warning_count, 1);
  EXPECT_EQ(error_count, 2);
  EXPECT_EQ(settled_diag_severity(), ds_error);

  // Remarks are reported with threshold 3 but printed only with diag=2.
  reporting_threshold = ds_remark;
  remark_at(162, &p);
  EXPECT_EQ(remark_count, 0);
  ctrl_table[CTRL_diag].cur.num = 2;
  remark_at(162, &p);
  EXPECT_EQ(remark_count, 1);
  // Discards the text printed so far, so that the next comparison sees only what the following
  // warning adds.
  output();
  ctrl_table[CTRL_diag].cur.num = 0;  // errors only
  warning_at(162, &p);
  EXPECT_EQ(output(), "");
  // Still 1 from the first warning: a message held back by the control is not counted either.
  EXPECT_EQ(warning_count, 1);
}

TEST_F(DiagIssue, SettingsReplaceDefaultsUpToFive) {
  source_position p = at(2, 1);
  // The first argument is the new severity of the message: 2 suppresses it, 4 makes it a warning
  // and 5 an error. It replaces the severity the caller asked for, which is why the discretionary
  // error disappears as well.
  process_diag_option(2, "162");
  warning_at(162, &p);
  discretionary_error_at(&p, 162);
  EXPECT_EQ(output(), "");
  error_at(162, &p);  // an error of severity 6 cannot be lowered
  EXPECT_EQ(output(), "a.c(2,0): error: unrecognized #pragma\n\n");
  // A message can be named by its tag instead of its number, and blanks around the tag are
  // accepted.
  process_diag_option(5, " unrecognized_pragma ");
  display_error_number = 1;
  warning_at(162, &p);
  // An error that comes from a setting stays discretionary, hence "162-D".
  EXPECT_EQ(output(), "a.c(2,0): error 162-D: unrecognized #pragma\n\n");
  process_diag_option(3, "162");
  warning_at(162, &p);
  EXPECT_EQ(output(), "");
  process_diag_option(4, "162");
  // A setting works upwards too: the remark is raised to a warning and passes the threshold that
  // would have stopped it.
  remark_at(162, &p);
  EXPECT_EQ(output(), "a.c(2,0): warning 162: unrecognized #pragma\n\n");
}

TEST_F(DiagIssue, OnceAndPerMessageLimit) {
  source_position p = at(2, 1);
  process_diag_option(1, "162");
  warning_at(162, &p);
  warning_at(162, &p);
  EXPECT_EQ(warning_count, 1);
  error_at(162, &p);  // "once" applies to warnings and below only
  EXPECT_EQ(error_count, 1);

  ctrl_table[CTRL_diaglimit].cur.num = 2;
  for (int i = 0; i < 5; ++i) warning_at(178, &p);
  // One warning came from message 162 above; of the five issues of 178 only the first two count.
  EXPECT_EQ(warning_count, 1 + 2);
  EXPECT_TRUE(diag_suppressed_by_limit);
  // A new unit starts the issue counts again.
  init_diagnostics_for_tu();
  warning_at(178, &p);
  // Only the per-message counts start again. The total goes on from 3 to 4.
  EXPECT_EQ(warning_count, 4);
}

TEST_F(DiagIssue, WarningsShownAsErrorsUnderQuit) {
  source_position p = at(2, 1);
  set_warnings_as_errors();
  warning_at(162, &p);
  EXPECT_EQ(output(), "a.c(2,0): error: unrecognized #pragma\n\n");
  warning_at(162, &p);  // stays an error for the rest of the run
  EXPECT_EQ(output(), "a.c(2,0): error: unrecognized #pragma\n\n");
  EXPECT_EQ(error_count, 2);
  // Upgraded warnings are counted in both counters. While the two are equal, the settled severity
  // stays at warning.
  EXPECT_EQ(upgraded_error_count, 2);
  // Only upgraded warnings: the run ends as one with warnings (status 1).
  EXPECT_EQ(settled_diag_severity(), ds_warning);
  error_at_str(102, &p, "x");
  // This error was one from the start, so error_count is 3 against 2 upgraded ones and the run now
  // settles as failed.
  EXPECT_EQ(settled_diag_severity(), ds_error);
  // An explicit setting makes the message a real error again.
  process_diag_option(5, "162");
  warning_at(162, &p);
  EXPECT_EQ(upgraded_error_count, 2);
}

TEST_F(DiagIssue, RemarksAsErrorsAtLevelTwo) {
  source_position p = at(2, 1);
  set_warnings_and_remarks_as_errors();
  reporting_threshold = ds_remark;
  ctrl_table[CTRL_diag].cur.num = 2;  // remarks are printed
  remark_at(162, &p);
  EXPECT_EQ(output(), "a.c(2,0): error: unrecognized #pragma\n\n");
  EXPECT_EQ(settled_diag_severity(), ds_warning);
}

TEST_F(DiagIssue, GroupsAndDroppedHeads) {
  source_position p = at(4, 2);
  start_error_at_str(102, &p, "x");
  diag_supplement_str(1523, nullptr);
  end_diag_group();
  // The blank line that closes a diagnostic follows the supplementary line, so the whole text is
  // complete only after end_diag_group.
  EXPECT_EQ(output(),
            "a.c(4,1): error: \"x\" has already been declared in the current scope\n"
            "            Error limit reached.\n"
            "\n");
  // The supplementary line is not counted as a diagnostic of its own.
  EXPECT_EQ(error_count, 1);
  // A suppressed head drops its supplementary lines and its end.
  process_diag_option(2, "162");
  diag_group_at(ds_warning, 162, &p);
  diag_supplement_str(1523, nullptr);
  end_diag_group();
  EXPECT_EQ(output(), "");
}

TEST_F(DiagIssue, CommandLineDiagnostics) {
  // With message 616 set to a warning, a bad number in a later option is reported and the run goes
  // on. An unknown tag still ends it.
  process_diag_option(4, "616");
  process_diag_option(2, "2799");  // no such setting: reported as a warning
  EXPECT_EQ(output(), "Warning: invalid error number in diagnostic control option: 2799\n\n");
  diag_stream = stderr;
  EXPECT_EXIT(process_diag_option(2, "abc_no_such_tag"), ::testing::ExitedWithCode(4),
              "Compilation terminated");
  // Without a setting a bad item ends the run as a command-line error.
  init_diagnostics_early();
  // Set again after the re-initialisation, since the death test matches stderr only.
  diag_stream = stderr;
  EXPECT_EXIT(process_diag_option(2, "99999"), ::testing::ExitedWithCode(4),
              "Error: invalid error number in diagnostic control option: 99999\n"
              "(.|\n)*Compilation terminated\\.");
}

TEST_F(DiagIssue, ErrorLimitEndsTheRun) {
  error_limit = 3;
  source_position p = at(5, 1);
  error_at(162, &p);
  error_at(162, &p);
  diag_stream = stderr;
  // The third error is issued in the child process, which prints it before the limit message and
  // exits with 4. The first two went to the memory stream and so are missing from the matched
  // text.
  EXPECT_EXIT(error_at(162, &p), ::testing::ExitedWithCode(4),
              "a.c\\(5,0\\): error: unrecognized #pragma\n\nError limit reached\\.\n"
              "Compilation terminated\\.");
}

TEST_F(DiagIssue, CatastrophesAndInternalErrors) {
  diag_stream = stderr;
  // The anchors make the pattern cover all of stderr, so nothing else may be printed around the
  // message.
  EXPECT_EXIT(catastrophe_here(4), ::testing::ExitedWithCode(4),
              "^Error: out of memory\n\nCompilation terminated\\.\n$");
  // assertion_failed takes no position and reports error_position instead.
  error_position = at(7, 3);
  // EXPECT_DEATH accepts any non-zero status or signal, so unlike the other cases this one does
  // not pin the exit code.
  EXPECT_DEATH(assertion_failed("mem_manage", 1705),
               "a.c\\(7,2\\): error: assertion failed at: \"mem_manage\", line 1705\n"
               "(.|\n)*Compilation aborted\\.");
  EXPECT_EXIT(command_line_error_str(580, "0"), ::testing::ExitedWithCode(4),
              "^Error: invalid error limit: 0\n\nCompilation terminated");
}

TEST_F(DiagIssue, RepeatsInsideOneInstantiationAreDropped) {
  static scope_stack_entry entries[2];
  entries[0] = scope_stack_entry{};
  entries[0].kind = sck_file;
  entries[1] = scope_stack_entry{};
  entries[1].kind = sck_template_instantiation;
  entries[1].number = 5;
  scope_stack = entries;
  // The depth is the index of the top entry, here the instantiation, and not the number of
  // entries.
  scope_stack_depth = 1;
  source_position p = at(6, 2);
  warning_at(162, &p);
  warning_at(162, &p);  // the same message at the same place: dropped
  EXPECT_EQ(warning_count, 1);
  entries[1].number = 6;  // another instantiation of the same code
  warning_at(162, &p);
  warning_at(162, &p);
  // Repeats are recognised by message and place; a different instantiation number does not make
  // them new.
  EXPECT_EQ(warning_count, 1);
  // Only the column differs from p, which is enough for another place.
  source_position q = at(6, 3);
  warning_at(162, &q);  // another place
  EXPECT_EQ(warning_count, 2);
  // A dropped head drops its group.
  output();
  diag_group_at(ds_warning, 162, &p);
  diag_supplement_str(1523, nullptr);
  end_diag_group();
  EXPECT_EQ(output(), "");
  // Outside instantiations nothing is remembered.
  entries[1].kind = sck_block;
  source_position r = at(7, 1);
  warning_at(162, &r);
  warning_at(162, &r);
  // Two warnings counted so far plus both of these; the dropped group added nothing.
  EXPECT_EQ(warning_count, 4);
  // The entries belong to this test, so the global pointer is cleared and the depth set back to
  // -1, the value for no scope.
  scope_stack = nullptr;
  scope_stack_depth = -1;
}

TEST_F(DiagIssue, MessagesOfASecondaryUnitNameIt) {
  end_line_map_entry(a_, 20);
  source_file_flags flags{};
  new_source_file_record(nullptr, 21, 1, const_cast<char*>("b.c"), const_cast<char*>("b.c"), nullptr, flags);
  line_sequence_number = 30;
  static translation_unit first, second;
  first.next = &second;
  primary_tu = &first;
  source_position in_b = at(23, 1), in_a = at(3, 1);
  error_at(162, &in_b);
  EXPECT_EQ(output(),
            "b.c(3,0): error: unrecognized #pragma\n"
            "          detected during compilation of secondary translation unit \"b.c\"\n"
            "\n");
  error_at(162, &in_a);
  EXPECT_EQ(output(), "a.c(3,0): error: unrecognized #pragma\n\n");
  // The line that names the secondary unit belongs to the first error and is not counted
  // separately.
  EXPECT_EQ(error_count, 2);
  primary_tu = nullptr;
}

TEST_F(DiagIssue, ReplayOfPragmaSettingsByPosition) {
  auto suppressed = [] { return message_severity_setting[178] == 2; };
  diag_pragma_token suppress[] = {{dtk_integer, "178", 178, false, 0, at(10, 1)}, {dtk_end, "", 0, false, 0, at(10, 9)}};
  diag_pragma_token back[] = {{dtk_integer, "178", 178, false, 0, at(20, 1)}, {dtk_end, "", 0, false, 0, at(20, 9)}};
  diag_pragma(dpk_suppress, suppress);
  diag_pragma(dpk_default, back);
  EXPECT_FALSE(suppressed());
  sync_diag_state_to_position(15);
  EXPECT_TRUE(suppressed());
  sync_diag_state_to_position(25);
  EXPECT_FALSE(suppressed());
  sync_diag_state_to_position(12);  // backwards: replayed from the start
  EXPECT_TRUE(suppressed());
  sync_diag_state_to_position(0);
  EXPECT_FALSE(suppressed());
}

}  // namespace
