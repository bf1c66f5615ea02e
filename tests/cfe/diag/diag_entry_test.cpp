/*
 * Checks the calls through which messages are issued. They put their inserts into global slots and
 * pass number and position on, with variants that take the position from a global, store nothing
 * for a text without inserts, or report once per unit. The file cases check how a failed open or
 * write is worded and that it ends the run with exit code 4; these run in a child process, so the
 * test itself goes on.
 */
#include "cfe/diag/diag_entry.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "cfe/driver/host_files.h"
#include "cfe/diag_fixture.h"

namespace {

class DiagEntry : public DiagTest {
 protected:
  void SetUp() override {
    DiagTest::SetUp();
    primary_file(20, "a.c");
  }
};

TEST_F(DiagEntry, InsertsGoToTheirSlotsInOrder) {
  source_position p = at(3, 1), q = at(9, 1);
  // Each letter describes one insert in turn, but x takes no argument: five letters go with four
  // arguments. The strings fill slots 1 to 3 and q the first position slot. Letters and arguments
  // must agree, as a variadic call can't check them.
  diag_at_inserts(ds_warning, 1853, &p, "sxsps", "temporary", "t.tmp", &q, "gone");
  EXPECT_EQ(output(), "a.c(3,0): warning: cannot open temporary file \"t.tmp\": gone\n\n");
  EXPECT_EQ(diag_inserts.positions[1], &q);
  error_at_type(2675, &p, nullptr);  // a null type renders as nothing
  EXPECT_EQ(output(), "a.c(3,0): error:  is not a class or scoped enumeration\n\n");
  // "if used": nothing is stored for a text without inserts.
  static int type_stand_in;
  // The address passed is no real type, so the call must leave it unread; the text of 162 has no
  // insert.
  remark_at_types_if_used(162, &p, reinterpret_cast<const il_type*>(&type_stand_in), "s", nullptr);
  EXPECT_EQ(diag_inserts.types[1], nullptr);
  EXPECT_EQ(diag_inserts.strings[1], nullptr);
  warning_at_str_str(1853 - 1, &p, "source", "b.c");
  EXPECT_EQ(output(), "a.c(3,0): warning: cannot open source file \"b.c\"\n\n");
}

TEST_F(DiagEntry, HereUsesTheErrorPosition) {
  // The "here" form takes no position of its own, so the global must be set before the call.
  error_position = at(7, 3);
  warning_here_str("x", 102);
  EXPECT_EQ(output(), "a.c(7,2): warning: \"x\" has already been declared in the current scope\n\n");
}

TEST_F(DiagEntry, WarningIfEnabledOncePerUnit) {
  source_position p = at(4, 1);
  warning_at_if_enabled(2666, &p);
  warning_at_if_enabled(2666, &p);
  EXPECT_EQ(warning_count, 1);
  // A new unit forgets that 2666 was reported but keeps the count, so a count still at 1 is owed
  // to the option and not to the earlier report.
  init_diagnostics_for_tu();
  process_diag_option(2, "2666");
  warning_at_if_enabled(2666, &p);
  EXPECT_EQ(warning_count, 1);
  warning_switched_off_by_option = [](int n) { return n == 2667; };
  warning_at_if_enabled(2667, &p);
  warning_switched_off_by_option = nullptr;
  EXPECT_EQ(warning_count, 1);
}

TEST_F(DiagEntry, OpenFailureSeverity) {
  // The low caller bits name failures the caller deals with itself: 0x1 covers a missing file but
  // not a failed open, and 0xC covers a directory. A missing name is reported even with 0xF. Bit
  // 0x10 silences nothing here but turns the catastrophe into a command-line error.
  struct Case {
    std::uint32_t status;
    unsigned caller;
    bool report;
    int severity;
  } cases[] = {
      {FS_NOT_FOUND, 0x0, true, ds_catastrophe},
      {FS_NOT_FOUND, 0x1, false, ds_catastrophe},
      {FS_OPEN_FAILED, 0x1, true, ds_catastrophe},
      {FS_DIRECTORY | FS_NOT_REGULAR, 0xC, false, ds_catastrophe},
      {FS_NO_NAME, 0xF, true, ds_catastrophe},
      {FS_NOT_FOUND, 0x10, true, ds_command_line},
  };
  for (const Case& c : cases) {
    file_status st;
    st.flags = c.status;
    int severity = 0;
    EXPECT_EQ(open_failure_severity(&st, c.caller, &severity), c.report) << c.status << " " << c.caller;
    EXPECT_EQ(severity, c.severity);
  }
}

TEST_F(DiagEntry, FileErrors) {
  file_status st;
  int encoding = 0;
  EXPECT_EQ(open_source_file_checked("/nonexistent/dir/x.c", &encoding, &st), nullptr);
  EXPECT_EQ(output(), "");  // the caller reports a missing source
  // EXPECT_EXIT matches what the child writes to stderr, so the messages have to go there.
  diag_stream = stderr;
  error_position = at(2, 1);
  EXPECT_EXIT(open_file_of_kind("r", "/", 0, 1858, &st), ::testing::ExitedWithCode(4),
              "a.c\\(2,0\\): error: cannot open source file \"/\": is a directory\n");
  EXPECT_EXIT(file_error_with_reason(ds_command_line, true, 1863, "defs"), ::testing::ExitedWithCode(4),
              "^Error: cannot open definition list file \"defs\": invalid file name\n\nCompilation terminated");
  // A nonzero errno value adds the system's text after a colon; with 0 the message ends without a
  // reason.
  EXPECT_EXIT(report_file_write_error(ENOSPC, 1529), ::testing::ExitedWithCode(4),
              "error: error while writing raw listing file: No space left on device\n");
  EXPECT_EXIT(report_file_write_error(0, 1529), ::testing::ExitedWithCode(4),
              "error: error while writing raw listing file\n");
  EXPECT_EXIT(mapped_memory_failure(12), ::testing::ExitedWithCode(4),
              "error: unable to obtain mapped memory. Error code = 12.\n");
}

TEST_F(DiagEntry, MessageLines) {
  print_message_line(634, "a.c", "a.pch");
  EXPECT_EQ(output(), "\"a.c\": using precompiled header file \"a.pch\"\n");
  pch_messages_enabled = 0;
  print_message_line(635, "a.c", "a.pch");
  pch_messages_enabled = 1;
  EXPECT_EQ(output(), "");
}

}  // namespace
