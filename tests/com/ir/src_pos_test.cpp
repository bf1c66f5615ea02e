// Source positions, file numbering and source listings read only from
// the files the preprocessor opened.
#include "com/ir/src_pos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "cfe/diag_fixture.h"
#include "com/driver/errors.h"
#include "com/ir/be_types.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/output/asm_output.h"

namespace {

// Without a table the position itself serves as the line, the file is "?" and the result is -1.
// With a table the result is the index of the matching row.
TEST(SourcePositions, DecodingWithAndWithoutTheTable) {
  Clear_Line_Range_Table();
  const char *file;
  int number, line;
  EXPECT_EQ(Decode_Src_Pos(42, &file, &number, &line), -1);
  EXPECT_STREQ(file, "?");
  EXPECT_EQ(line, 42);
  // In each row the third field is the line in the file where the row starts, the next two are the
  // first and last global positions it covers, and the last one marks a system header.
  const Line_Range rows[] = {
      {"a.c", 0, 1, 1, 10, 0},
      {"inc\\b.h", 0, 1, 11, 30, 1},
      {"a.c", 0, 11, 31, 50, 0},
  };
  Set_Line_Range_Table(rows, 3);
  EXPECT_EQ(Decode_Src_Pos(35, &file, &number, &line), 2);
  EXPECT_STREQ(file, "a.c");
  EXPECT_EQ(line, 15);
  EXPECT_EQ(Decode_Src_Pos(12, &file, &number, &line), 1);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(line_in_system_header(12), 1);
  EXPECT_EQ(line_in_system_header(3), 0);
  // The offset is added to the decoded line, 3 + 2 = 5, while the raw form below ignores it. It is
  // a global and is set back to 0 for the checks that follow.
  Src_Line_Offset = 2;
  EXPECT_EQ(Src_Pos_Line(3), 5);
  int raw;
  Decode_Src_Pos_Raw(3, &file, &number, &raw);
  EXPECT_EQ(raw, 3);
  Src_Line_Offset = 0;
  // Equal names share a number; names use forward slashes.
  EXPECT_EQ(Number_Source_Files(), 2);
  // File numbers start at 1, so row 2 shares number 1 with row 0. The array from File_Name_Array
  // is indexed from 0 instead.
  EXPECT_EQ(Line_Range_Row(2)->file_number, 1);
  EXPECT_STREQ(File_Name_Of(2), "inc/b.h");
  int count;
  const char *const *names = File_Name_Array(&count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names[0], "a.c");
  // The rows are a local array, so the table is cleared before they go out of scope.
  Clear_Line_Range_Table();
}

// Keeps the path of the temporary file in a member, so that TearDown removes the file even when an
// ASSERT leaves the test early.
class SourceListing : public DiagTest {
 protected:
  std::string path_;
  void TearDown() override {
    Source_Listing_On = false;
    Release_Source_Listing();
    if (!path_.empty()) unlink(path_.c_str());
    DiagTest::TearDown();
  }
};

TEST_F(SourceListing, LinesComeFromTheFileThePreprocessorRead) {
  char tmpl[] = "/tmp/listingXXXXXX";
  int fd = mkstemp(tmpl);
  ASSERT_GE(fd, 0);
  path_ = tmpl;
  // Covers an LF ending, a CRLF ending, leading blanks and a tab, and a last line with no ending.
  // The texts expected below have neither the line ending nor the leading blanks.
  const char text[] = "int a;\n  int bc;\r\n\tx = y;\nlast";
  ASSERT_EQ(write(fd, text, sizeof text - 1), (ssize_t)(sizeof text - 1));
  close(fd);
  // The real file, then a #line directive naming another file from its
  // fourth line on: the listing still reads the real file.
  source_file_flags flags{};
  il_source_file *real = new_source_file_record(nullptr, 1, 1, const_cast<char *>("a.c"),
                                                const_cast<char *>(path_.c_str()), nullptr, flags);
  line_sequence_number = 3;
  new_source_file_record(real, 4, 100, const_cast<char *>("/etc/shadow"), nullptr, nullptr, flags);
  line_sequence_number = 4;
  rebuild_line_map_array(0);
  EXPECT_STREQ(Source_Line_Text_At(1), "(null)") << "only on request";
  Source_Listing_On = true;
  EXPECT_STREQ(Source_Line_Text_At(1), "int a;") << "no character of an LF line is lost";
  EXPECT_STREQ(Source_Line_Text_At(2), "int bc;") << "a CRLF ending loses only its CR";
  EXPECT_STREQ(Source_Line_Text_At(3), "x = y;");
  EXPECT_STREQ(Source_Line_Text_At(4), "last");
  // A line past the end gives the text "(null)", the same answer as with the listing switched off.
  EXPECT_STREQ(Source_Line_Text_At(9), "(null)");
  // Through the back end's table: file 1 line 2 is global line 2.
  const Line_Range rows[] = {{"a.c", 0, 1, 1, 3, 0}};
  Set_Line_Range_Table(rows, 1);
  // Source_Line_Text takes a file number, so the files are numbered before it is called.
  Number_Source_Files();
  EXPECT_STREQ(Source_Line_Text(1, 2), "int bc;");
  EXPECT_STREQ(Source_Line_Text(1, 7), "(null)");
  Clear_Line_Range_Table();
}

// The hook is a plain function pointer and carries no state of its own, so it collects its calls
// here.
std::string lines_seen;
// The hook sees each following line as the current position plus the
// line offset.
void line_hook(int32_t position, int kind) {
  lines_seen += std::to_string(position) + "+" + std::to_string(Src_Line_Offset) + "|" + std::to_string(kind) + "\n";
}

TEST(SourceText, BlanksAndMultiLineText) {
  EXPECT_STREQ(Skip_Blanks("  \tx"), "x");
  // Text of nothing but blanks gives null, not a pointer to an empty string.
  EXPECT_EQ(Skip_Blanks("   "), nullptr);
  reset_asm_output();
  char tmpl[] = "/tmp/asmtextXXXXXX";
  int fd = mkstemp(tmpl);
  ASSERT_GE(fd, 0);
  close(fd);
  open_asm_output_as(asm_channel_kind::file, tmpl);
  Debug_Output_On = true;
  DwarfHooks.EmitSourceLineEntry = line_hook;
  current_src_pos = 40;
  lines_seen.clear();
  const char text[] = "one\n  two\nthree";
  Print_Source_With_Lines(text, (int)sizeof text - 1);
  DwarfHooks.EmitSourceLineEntry = nullptr;
  current_src_pos = 0;
  Debug_Output_On = false;
  EXPECT_EQ(Src_Line_Offset, 0);
  // The output has to be finished before the file is read back, or text still buffered would be
  // absent from it.
  asm_output_exit_handler();
  reset_asm_output();
  std::FILE *f = std::fopen(tmpl, "rb");
  ASSERT_NE(f, nullptr);
  char buf[256] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  unlink(tmpl);
  // The text passed in has no final newline; the output has one.
  EXPECT_NE(std::string(buf, n).find("one\n  two\nthree\n"), std::string::npos) << std::string(buf, n);
  // Three lines give two calls: the first line is not reported, and the second and third appear as
  // offsets 1 and 2 from position 40. The offset is back at 0 afterwards.
  EXPECT_EQ(lines_seen, "40+1|4\n40+2|4\n");
}

}  // namespace
