/*
 * Checks how the source line of a message is shown beneath it with a caret. The line is read again
 * from the file, starting at a checkpoint that pairs a line with its byte offset, and each file
 * has its own checkpoint table. The cases therefore write a real file, enter it in the line map
 * and create its table before they issue messages or ask for lines. The raw listing, a separate
 * output with one line per message, is covered at the end.
 */
#include "cfe/diag/diag_echo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/diag_fixture.h"

namespace {

class DiagEcho : public DiagTest {
 protected:
  void TearDown() override {
    if (!path_.empty()) unlink(path_.c_str());
    // This also runs after an assertion has ended a case early, when the global could still name
    // that case's stream.
    raw_listing_file = nullptr;
    DiagTest::TearDown();
  }
  // Writes a source file and makes it the primary file of the line map.
  il_source_file* source(const std::string& text, unsigned lines) {
    // The six X are replaced in place, so the template must be a writable array and not a string
    // literal.
    char tmpl[] = "/tmp/korvo_echo_XXXXXX";
    int fd = mkstemp(tmpl);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    path_ = tmpl;
    source_file_flags flags{};
    // Messages show the first name, e.c, while the second is the temporary path from which lines
    // are read again.
    il_source_file* f = new_source_file_record(nullptr, 1, 1, const_cast<char*>("e.c"),
                                               const_cast<char*>(path_.c_str()), nullptr, flags);
    line_sequence_number = lines;
    end_line_map_entry(f, lines);
    return f;
  }
  static std::string echo(const char* line, unsigned column) {
    fe_text_buffer* out = create_text_buffer(8);
    echo_line_text(out, line, std::strlen(line), column);
    return std::string(out->data, out->length);
  }
  std::string path_;
};

TEST_F(DiagEcho, CaretLine) {
  // Both lines are indented by two blanks. The caret line repeats tabs and turns other characters
  // into blanks, so the caret lines up at any tab width: column 6 of "\tint x;" gives a tab, four
  // blanks and the caret. Column 0 gives no caret, and a carriage return within the line shows as
  // a blank.
  struct Case {
    const char* line;
    unsigned column;
    const char* expected;
  } cases[] = {
      {"int x;\n", 1, "  int x;\n  ^\n"},
      {"int x;\n", 5, "  int x;\n      ^\n"},
      {"\tint x;\n", 6, "  \tint x;\n  \t    ^\n"},
      {"a\rb\r\n", 3, "  a b\n    ^\n"},
      {"no column\n", 0, "  no column\n  \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(echo(c.line, c.column), c.expected) << c.line;
}

TEST_F(DiagEcho, MessageShowsTheReReadLine) {
  il_source_file* f = source("first\nsecond\n\tx = y + ;\nlast\n", 4);
  new_line_offset_table(f);
  // Column 9 is printed as 8, and the caret follows one tab and seven blanks.
  source_position p = at(3, 9);
  error_at(29, &p);
  EXPECT_EQ(output(),
            "e.c(3,8): error: expected an expression\n"
            "  \tx = y + ;\n"
            "  \t       ^\n"
            "\n");
  // Brief mode drops both the echo and the blank line after the message; the mserrors control
  // below drops only the echo.
  brief_diagnostics = 1;
  error_at(29, &p);
  EXPECT_EQ(output(), "e.c(3,8): error: expected an expression\n");
  brief_diagnostics = 0;
  ctrl_table[CTRL_mserrors].cur.num = 1;
  error_at(29, &p);
  EXPECT_EQ(output(), "e.c(3,8): error: expected an expression\n\n");
}

TEST_F(DiagEcho, NoEchoWithoutTablesOrAtTheEnd) {
  source("only\n", 1);
  source_position p = at(1, 1);
  error_at(29, &p);  // the lexer recorded no tables
  EXPECT_EQ(output(), "e.c(1,0): error: expected an expression\n\n");
  new_line_offset_table(source_file_list);
  source_position end = at(2, 1);
  error_at(29, &end);
  EXPECT_EQ(output(), "At end of source: error: expected an expression\n\n");
}

TEST_F(DiagEcho, ReReadThroughTheNearestCheckpoint) {
  std::string text;
  std::vector<long> offsets;
  for (int i = 1; i <= 5000; ++i) {
    // Taken before the line is appended, so offsets[i - 1] is the byte at which line i starts.
    offsets.push_back(static_cast<long>(text.size()));
    text += "line " + std::to_string(i) + "\n";
  }
  il_source_file* f = source(text, 5000);
  std::uint32_t next = new_line_offset_table(f);
  EXPECT_EQ(next, 100u);
  int recorded = 0;
  // Each recorded line answers with the next one wanted, and lines in between are not offered.
  for (std::uint32_t line = 1; line <= 5000; ++line) {
    if (line == next) {
      next = record_line_offset(f, line, offsets[line - 1]);
      ++recorded;
    }
  }
  ASSERT_EQ(checkpoint_list_head->file, f);
  EXPECT_EQ(checkpoint_list_head->count, 10);
  // More lines were recorded than the ten kept, so earlier checkpoints had to give way to make
  // room.
  EXPECT_GT(recorded, 10);
  // The checkpoints stay in order and spread over the file.
  for (int i = 1; i < 10; ++i) EXPECT_LT(checkpoint_list_head->lines[i - 1], checkpoint_list_head->lines[i]);
  EXPECT_GT(checkpoint_list_head->lines[9], 2500u);
  long offset = -1;
  std::uint32_t at_line = 0;
  find_line_checkpoint(f, 4321, &offset, &at_line);
  EXPECT_LE(at_line, 4321u);
  EXPECT_EQ(offset, offsets[at_line - 1]);
  find_line_checkpoint(f, 50, &offset, &at_line);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(at_line, 1u);
  ASSERT_TRUE(reread_source_line(4321));
  EXPECT_STREQ(echo_line_buffer, "line 4321\n");
  ASSERT_TRUE(reread_source_line(1));
  EXPECT_STREQ(echo_line_buffer, "line 1\n");
  EXPECT_FALSE(reread_source_line(5001));  // at the end of the source
}

TEST_F(DiagEcho, CheckpointTablesAreKeptMostRecentFirst) {
  int a = 0, b = 0;
  // The addresses serve only as keys to tell two files apart; nothing may read a source file
  // through them.
  auto* fa = reinterpret_cast<const il_source_file*>(&a);
  auto* fb = reinterpret_cast<const il_source_file*>(&b);
  new_line_offset_table(fa);
  new_line_offset_table(fb);
  EXPECT_EQ(checkpoint_list_head->file, fb);
  EXPECT_EQ(record_line_offset(fa, 100, 1234), 200u);
  EXPECT_EQ(checkpoint_list_head->file, fa);
  EXPECT_EQ(checkpoint_list_tail->file, fb);
  reset_line_offset_tables();
  EXPECT_EQ(checkpoint_list_head, nullptr);
}

TEST_F(DiagEcho, RawListingLines) {
  char* listing = nullptr;
  std::size_t size = 0;
  raw_listing_file = open_memstream(&listing, &size);
  primary_file(20, "a.c");
  source_position p = at(12, 5);
  warning_at(162, &p);
  start_error_at_str(102, &p, "x");
  diag_supplement_str(1523, nullptr);
  end_diag_group();
  // Closing the stream settles listing and size, so it has to come before they are read. The
  // buffer then belongs to the test, which frees it.
  std::fclose(raw_listing_file);
  raw_listing_file = nullptr;
  // Each line gives severity letter, file, line, column and text. The lower-case letter marks the
  // supplement of the error before it, and the column stays 5 here, not one less as in the normal
  // output.
  EXPECT_EQ(std::string(listing, size),
            "W \"a.c\" 12 5 unrecognized #pragma\n"
            "E \"a.c\" 12 5 \"x\" has already been declared in the current scope\n"
            "e \"a.c\" 12 5 Error limit reached.\n");
  std::free(listing);
}

}  // namespace
