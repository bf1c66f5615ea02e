/*
 * Checks three results of the error reporting functions: the text on stderr, the global error
 * state (be_error_level, be_error_count, catalogue_error_count) and the exit status. Reports that
 * return are captured with report(); those that end the process run under EXPECT_EXIT in a child
 * process, so what they change is not seen by the test itself. Position, source name, phase and
 * error site are globals that must be set before the report is issued. PositionedMessages also
 * starts the front end's diagnostics, which number and label the messages.
 */
#include "com/driver/errors.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"

namespace {

using ::testing::ExitedWithCode;

// Fresh back-end error state and controls for every test.
class ErrorsTest : public ::testing::Test {
 protected:
  // Tests also call this in mid-run to start a new group of checks, so a global that a test
  // changes and that is not assigned here has to be put back by the test.
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    reset_trace_state();
    min_print_severity = 3;
    catalogue_error_count = 0;
    be_error_level = 0;
    be_error_count = 0;
    blow_up_active = false;
    std_violation_seen = false;
    source_file_name = "?";
    primary_source_name = nullptr;
    current_src_pos = 0;
    current_phase_name = "Just beginning";
    positioned_errors_on = 1;
    error_site_file = nullptr;
    error_site_line = 0;
  }
  void TearDown() override { reset_trace_state(); }
};

// Takes a plain function pointer, which only a lambda without captures converts to. Data used
// inside such a lambda must therefore be static or global.
std::string report(void (*issue)()) {
  ::testing::internal::CaptureStderr();
  issue();
  return ::testing::internal::GetCapturedStderr();
}

TEST_F(ErrorsTest, CatalogueLookupFallsBackToMessage1000) {
  EXPECT_EQ(find_msg_entry(1037)->number, 1037);
  EXPECT_EQ(find_msg_entry(7017)->number, 7017);
  EXPECT_EQ(find_msg_entry(12000)->number, 12000);
  // The lookup never gives null for these numbers: an unknown category, a gap within a category
  // and a negative number all lead to entry 1000.
  EXPECT_EQ(find_msg_entry(4000)->number, 1000);  // no category 4
  EXPECT_EQ(find_msg_entry(1050)->number, 1000);  // no such row
  EXPECT_EQ(find_msg_entry(-5)->number, 1000);
}

TEST_F(ErrorsTest, EveryArgumentKindIsFormatted) {
  // The symbol and the tn are static so that the lambdas below can take their addresses without
  // capturing.
  static ST symbol{};
  symbol.name = "main";
  static TN tn{};
  tn.number = 42;
  struct Case {
    void (*issue)();
    const char* expected;
  } cases[] = {
      {[] { Report_Msg(4000); }, "Unknown error code (4000)\n"},
      {[] { Report_Msg(1001); }, "Undefined error code\n"},
      {[] { Report_Msg(1003, 7, "text"); }, "Undefined error code: 7, text\n"},
      {[] { Report_Msg(1009, -3, 2147483647); }, "Undefined error code: -3, 2147483647\n"},
      {[] { Report_Msg(1010, 1, 1.5); }, "Undefined error code: 1, 1.500000e+00\n"},
      {[] { Report_Msg(1011, 2, 0.1); }, "Undefined error code: 2, 1.00000000000000e-01\n"},
      {[] { Report_Msg(1013, 3, 0xbeef); }, "Undefined error code: 3, pointer     beef\n"},
      {[] { Report_Msg(1014, 4, "s"); }, "Undefined error code: 4, string 's'\n"},
      {[] { Report_Msg(1015, 5, &symbol); }, "Undefined error code: 5, symbol 'main'\n"},
      {[] { Report_Msg(1016, 6, &tn); }, "Undefined error code: 6, tn42\n"},
      {[] { Report_Msg(7004, 2, "OP_ADD"); }, "Missing (NULL) operand #2 for operator OP_ADD\n"},
  };
  // Message 4000 does not exist, so entry 1000 prints the number that was asked for. The two
  // floating forms differ in precision, 6 digits against 14, and the pointer is printed in hex,
  // right-aligned in eight columns.
  for (const Case& c : cases) EXPECT_EQ(report(c.issue), c.expected);
}

TEST_F(ErrorsTest, LongArgumentsAreNotCut) {
  // 10000 characters are compared in full, so a fixed-size buffer anywhere on the way would show;
  // the string is static for use in the lambda.
  static std::string long_text(10000, 'x');
  std::string out = report([] { Report_Msg(1036, long_text.c_str()); });
  EXPECT_EQ(out, long_text + "\n");
}

TEST_F(ErrorsTest, MinimumPrintSeverityHidesWarnings) {
  // The limit is a minimum: at 4 this warning is dropped and not counted, at 3 it is printed.
  min_print_severity = 4;  // control diag = 0
  EXPECT_EQ(report([] { Report_Msg(1022, 7); }), "");
  EXPECT_EQ(catalogue_error_count, 0);
  min_print_severity = 3;
  EXPECT_EQ(report([] { Report_Msg(1022, 7); }), "Illegal trace kind (7)\n");
  EXPECT_EQ(be_error_level, 0);  // a warning of the catalogue changes nothing
}

TEST_F(ErrorsTest, CatalogueErrorsMakeTheRunFail) {
  report([] { Report_Msg(1017, "f"); });
  // One catalogue error raises the catalogue's own count and the back end's level and count, and
  // the latter two make Terminate_Compilation exit with 1.
  EXPECT_EQ(catalogue_error_count, 1);
  EXPECT_EQ(be_error_level, 3);
  EXPECT_EQ(be_error_count, 1);
  EXPECT_EXIT(Terminate_Compilation(), ExitedWithCode(1), "");
}

// The limit is reached at exactly 100: the marker printed after 99 errors must appear, and the
// next error prints its own text before the run stops with status 4.
TEST_F(ErrorsTest, TheHundredthErrorEndsTheRun) {
  EXPECT_EXIT(
      {
        for (int i = 0; i < 99; ++i) Report_Msg(1036, "e");
        std::fputs("99 survived\n", stderr);
        Report_Msg(1036, "e");
      },
      ExitedWithCode(4), "99 survived\ne\nToo many errors -- compilation aborting\n$");
}

TEST_F(ErrorsTest, SevereCatalogueMessagesEndTheRun) {
  // This message ends the run by itself with status 4, whereas an ordinary catalogue error lets it
  // go on and leads to status 1 at the end.
  EXPECT_EXIT(Report_Msg(1032, "x.s"), ExitedWithCode(4), "^Can't open file \\(x.s\\)\n$");
  EXPECT_EQ(exit_status_for_message(1048), 4);
  EXPECT_EQ(exit_status_for_message(1019), 4);
}

TEST_F(ErrorsTest, FatalErrorReportForms) {
  EXPECT_EXIT(Fatal_Error("Program too big: %s", "ran out"), ExitedWithCode(4),
              "^\"\\?\", Fatal Error: Program too big: ran out\n$");
  source_file_name = "a.c";
  current_src_pos = 12;
  EXPECT_EXIT(Fatal_Error("x"), ExitedWithCode(4), "^\"a.c\", line 12, Fatal Error: x\n$");
  // This trace flag switches to the form for developers, which gives the phase and the error site
  // instead of the source position. The directory is cut from the site's path.
  set_trace_flag(TRACE_INFO, 4);
  current_phase_name = "GRA";
  SET_ERROR_SITE("/src/cor/gra.cpp", 77);
  EXPECT_EXIT(Fatal_Error("y"), ExitedWithCode(4), "^Fatal Error: \\(GRA phase\\) gra.cpp:77: y\n$");
}

TEST_F(ErrorsTest, InternalErrorNamesTheSiteAndAsksForAReport) {
  // The category is the file name without directory or extension, so backslashes must work as
  // separators too: this path gives "memmgt.943".
  SET_ERROR_SITE("..\\src\\com\\memmgt.c", 943);
  EXPECT_EXIT(Internal_Error("out of memory"), ExitedWithCode(4),
              "^\"\\?\", Internal Error: memmgt\\.943\n\nPlease submit a full bug report, with preprocessed "
              "source and the full command line to reproduce this error\\.\nPreprocessed source can be "
              "generated using the -Xpreprocess command line option\\.\nThis will create a \\.i file in the "
              "current working directory containing full preprocessed source\\.\n\n$");
  SET_ERROR_SITE("/work/src/com/memmgt.cpp", 463);
  source_file_name = "t.c";
  current_src_pos = 5;
  EXPECT_EXIT(Internal_Error("x"), ExitedWithCode(4), "^\"t.c\", line 5, Internal Error: memmgt\\.463\n\nPlease");
  // Only the file is cleared. The line from the last SET_ERROR_SITE remains, which is why 463
  // still follows the unknown category.
  error_site_file = nullptr;
  EXPECT_EXIT(Internal_Error("x"), ExitedWithCode(4), "Internal Error: <unknown category>\\.463");
}

TEST_F(ErrorsTest, InternalErrorUnderTraceBecomesAnAssertionReport) {
  set_trace_flag(TRACE_INFO, 4);
  SET_ERROR_SITE("src/cor/lra.cpp", 12);
  current_phase_name = "LRA";
  // Under trace the site keeps its extension and the request for a bug report is gone. The
  // max_opts number is matched by a pattern, so the test does not depend on its value.
  EXPECT_EXIT(Internal_Error("bad %d", 3), ExitedWithCode(4),
              "^Assertion failed in \\(\\?\\?:0\\. LRA phase max_opts=[0-9]+\\)\\.\\.\\.\nlra\\.cpp\\(12\\) : "
              "error: bad 3\n$");
}

TEST_F(ErrorsTest, BlowUpInsideBlowUpAborts) {
  // Setting the flag by hand imitates a failure during the handling of another one. The nested
  // call must abort, seen here as SIGABRT, and not go round again.
  blow_up_active = true;
  SET_ERROR_SITE("x/y.cpp", 9);
  EXPECT_EXIT(Blow_Up("again"), ::testing::KilledBySignal(SIGABRT),
              "Inf loop in Blow_Up: \\(\\?\\?\\. Just beginning phase\\) y\\.cpp:9:again\n");
}

TEST_F(ErrorsTest, FreeFormReportsRaiseTheErrorState) {
  EXPECT_EQ(report([] { Cmd_Line_Error("bad %s", "x"); }), "Command line error: bad x\n");
  EXPECT_EQ(be_error_level, 3);
  EXPECT_EQ(be_error_count, 1);

  SetUp();
  // diag = 0 hides the warning and also keeps it from raising the level. Once printed, it raises
  // the level to 2 but leaves the error count at 0.
  ctrl_table[CTRL_diag].cur.num = 0;
  EXPECT_EQ(report([] { Cmd_Line_Warning("w"); }), "");
  EXPECT_EQ(be_error_level, 0);
  ctrl_table[CTRL_diag].cur.num = 1;
  EXPECT_EQ(report([] { Cmd_Line_Warning("w"); }), "Command line warning: w\n");
  EXPECT_EQ(be_error_level, 2);
  EXPECT_EQ(be_error_count, 0);

  SetUp();
  EXPECT_EQ(report([] { Error_At_Current_Pos("e"); }), "?(0,0): error: e\n");
  source_file_name = "b.c";
  current_src_pos = 30;
  // With a known line the column is printed as -1; without a position both numbers are 0.
  EXPECT_EQ(report([] { Error_At_Current_Pos("e"); }), "b.c(30,-1): error: e\n");
  EXPECT_EQ(report([] { Error_At_Pos(7, "%d", 1); }), "b.c(7): error: 1\n");
  EXPECT_EQ(report([] { Error_At_Current_Line("l"); }), "b.c(30): l\n");
  // Four errors since SetUp: two at the current position, one at position 7 and one for the
  // current line. The silenced report that follows must leave the count at 4.
  EXPECT_EQ(be_error_count, 4);
  positioned_errors_on = 0;
  EXPECT_EQ(report([] { Error_At_Current_Line("l"); }), "");
  EXPECT_EQ(be_error_count, 4);

  // Both names are null here, which is what it takes to reach "<unknown>".
  source_file_name = nullptr;
  primary_source_name = nullptr;
  EXPECT_EQ(report([] { Error_At_Pos(3, "u"); }), "<unknown>(3): error: u\n");
}

TEST_F(ErrorsTest, StandardViolations) {
  ctrl_table[CTRL_stddiag].cur.num = 0;
  EXPECT_EQ(report([] { Std_Violation("v"); }), "");
  // The violation is noted even when its message is switched off, so the final status can still
  // depend on it.
  EXPECT_TRUE(std_violation_seen);
  ctrl_table[CTRL_stddiag].cur.num = 1;
  source_file_name = "s.c";
  current_src_pos = 4;
  EXPECT_EQ(report([] { Std_Violation("v%d", 2); }), "\"s.c\", line 4: standard-violation: v2\n");
}

// Positioned messages carry front-end numbers: the front end labels them
// and decides their severity; the back end adds its position prefix and
// raises its own error state.
class PositionedMessages : public ErrorsTest {
 protected:
  void SetUp() override {
    // The base state is set first and the front end's diagnostics are then started from the early
    // part down to the translation unit.
    ErrorsTest::SetUp();
    init_diagnostics_early();
    init_diagnostics_module();
    reset_diagnostics();
    init_diagnostics_for_tu();
  }
};

TEST_F(PositionedMessages, PrefixesAndErrorState) {
  struct Case {
    int32_t pos;  // current_src_pos
    int (*issue)();
    const char* expected;
    int level, count;
  } cases[] = {
      {0, [] { return Cmd_Line_Warning_N(1668, 2, 3); }, "Command line warning 1668: Overflow. Can not take 2**3\n",
       2, 0},
      {0, [] { return Cmd_Line_Error_N(1668, 2, 3); }, "Command line error 1668: Overflow. Can not take 2**3\n", 3,
       1},
      {0, [] { return Warning_N_At_Current_Line(1668, 4, 5); },
       "f.c(0, 0): warning 1668: Overflow. Can not take 4**5\n", 2, 0},
      {9, [] { return Error_N_At_Current_Line(1668, 4, 5); }, "f.c(9): error 1668: Overflow. Can not take 4**5\n",
       3, 1},
      {9, [] { return Error_N_At_Pos(7, 1668, 1, 1); }, "f.c(7): error 1668: Overflow. Can not take 1**1\n", 3, 1},
      {9, [] { return Msg_N_At_Current_Pos(1668, 1, 2); }, "f.c(9,-1): error 1668: Overflow. Can not take 1**2\n",
       3, 1},
      {0, [] { return Msg_N_At_Current_Pos(1668, 1, 2); }, "f.c(0,0): error 1668: Overflow. Can not take 1**2\n", 3,
       1},
      // Msg_At_Pos defaults to a warning and counts no errors.
      {9, [] { return Msg_At_Pos_Va(3, 1668, 6, 7); }, "f.c(3): warning 1668: Overflow. Can not take 6**7\n", 2, 0},
      {9, [] { return Msg_At_Current_Line(1668, 6, 7); }, "f.c(9): warning 1668: Overflow. Can not take 6**7\n", 2,
       0},
  };
  for (const Case& c : cases) {
    // Clears the level and the count for each case, so the expected figures are those of a single
    // call.
    SetUp();
    source_file_name = "f.c";
    current_src_pos = c.pos;
    // Captured by hand because report() takes functions without a result, and here the returned 1
    // has to be checked as well.
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.issue(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    EXPECT_EQ(be_error_level, c.level) << c.expected;
    EXPECT_EQ(be_error_count, c.count) << c.expected;
  }
}

TEST_F(PositionedMessages, SuppressedMessagesPrintNothingAndCountNothing) {
  // Switches off message 1668 by its number. This works even for the command-line error form,
  // which then leaves level and count at 0.
  process_diag_option(2, "1668");
  EXPECT_EQ(report([] { Msg_At_Pos_Va(3, 1668, 6, 7); }), "");
  EXPECT_EQ(report([] { Cmd_Line_Error_N(1668, 1, 1); }), "");
  EXPECT_EQ(be_error_level, 0);
  EXPECT_EQ(be_error_count, 0);

  SetUp();
  positioned_errors_on = 0;  // off while the translator runs
  EXPECT_EQ(report([] { Error_N_At_Current_Line(1668, 1, 1); }), "");
  EXPECT_EQ(report([] { Warning_N_At_Current_Line(1668, 1, 1); }), "");
  EXPECT_EQ(be_error_level, 0);

  SetUp();
  ctrl_table[CTRL_nosyswarn].cur.num = 1;
  // The warning is dropped with nosyswarn on and the position inside a system header. The flag is
  // put back by hand below, as ErrorsTest::SetUp does not assign it.
  in_system_header = 1;
  EXPECT_EQ(report([] { Msg_At_Current_Line(1668, 1, 1); }), "");
  in_system_header = 0;
}

TEST_F(PositionedMessages, WarningsMadeErrorsByQuitFailTheRun) {
  // The same call gives a warning and level 2 in the table above; now it is labelled an error,
  // raises the level to 3 and makes the run exit with 1.
  set_warnings_as_errors();
  source_file_name = "q.c";
  EXPECT_EQ(report([] { Msg_At_Pos_Va(3, 1668, 1, 2); }), "q.c(3): error 1668: Overflow. Can not take 1**2\n");
  EXPECT_EQ(be_error_level, 3);
  EXPECT_EXIT(Terminate_Compilation(), ExitedWithCode(1), "");
}

TEST_F(ErrorsTest, TerminateCompilationDecidesTheStatus) {
  struct Case {
    int level, count, quit, stddiag;
    bool violation;
    int status;
  } cases[] = {
      {0, 0, 0, 1, false, 0}, {1, 0, 0, 1, false, 0}, {1, 0, 1, 1, false, 0}, {1, 0, 2, 1, false, 1},
      {2, 0, 0, 1, false, 0}, {2, 0, 1, 1, false, 1}, {3, 0, 0, 1, false, 1}, {0, 1, 0, 1, false, 1},
      {0, 0, 0, 2, true, 1},  {0, 0, 0, 1, true, 0},
  };
  // All five inputs are set on every pass, so no case inherits from the one before. Level 3 or a
  // nonzero count fails whatever quit is; level 2 fails with quit 1, level 1 only with quit 2, and
  // a noted violation only with stddiag 2.
  for (const Case& c : cases) {
    be_error_level = c.level;
    be_error_count = c.count;
    ctrl_table[CTRL_quit].cur.num = c.quit;
    ctrl_table[CTRL_stddiag].cur.num = c.stddiag;
    std_violation_seen = c.violation;
    // Each call ends a child process, which lets the loop go on to the next case.
    EXPECT_EXIT(Terminate_Compilation(), ExitedWithCode(c.status), "")
        << "level " << c.level << " count " << c.count << " quit " << c.quit;
  }
}

}  // namespace
