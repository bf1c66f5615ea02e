// The debug record buffer: the compact and the directive renderings of
// the records, line breaking of compact lines, the forms that a flush
// chooses, and strings that would end a quoted string early.
#include "cor/dwarf/dwarf_records.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cor/output/asm_output.h"

namespace {

// Each test writes to its own temporary file and compares the complete text. The output and the
// record buffer outlive the fixture object, so both are reset before and after.
class DebugRecords : public testing::Test {
 protected:
  void SetUp() override {
    reset_asm_output();
    Reset_Debug_Records();
    char name[] = "/tmp/dwarf_recordsXXXXXX";
    // mkstemp fills in the X characters, so the name must be a writable array. Only the name is
    // wanted; the output is opened again by path.
    int fd = mkstemp(name);
    close(fd);
    path = name;
    open_asm_output_as(asm_channel_kind::file, path.c_str());
  }
  void TearDown() override {
    reset_asm_output();
    Reset_Debug_Records();
    unlink(path.c_str());
  }
  // The text written so far.
  std::string text() {
    // The output has to be finished before the file is read back, so call this after the last
    // flush. A file that cannot be opened gives an empty string.
    asm_output_exit_handler();
    std::string out;
    if (std::FILE *f = std::fopen(path.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
      std::fclose(f);
    }
    return out;
  }
  // A DIE-like piece of every common record kind.
  void piece() {
    DebugSectionSwitch(".debug_info", "");
    DbgLabel(7, "..Ld.i", 0);
    // 300 is 2 * 128 + 44, so it encodes as ac 02: the low seven bits with the continuation bit,
    // then the 2.
    DbgULEB(300, "code");
    // -129 is -2 * 128 + 127, giving ff and then 7e.
    DbgSLEB(-129, nullptr);
    // The directive sets the width: 2 prints as 0002 here, and the word below as 00001234.
    DbgData(2, ".uahalf", nullptr);
    DbgData(0x1234, ".uaword", nullptr);
    DbgInfoOffset("DW_AT_sibling", 1, 8, "..dinfo.b", "..Ld.i");
    DbgRef("DW_AT_type", 0, 0, "..Lt.i", 3, false);
    DbgWordLabelNum(5, "..Ls.i");
    DbgBlockLength1(2);
    DbgString("a\"b\\c\n");
  }
  std::string path;
};

TEST_F(DebugRecords, CompactLineCarriesEveryRecordKind) {
  piece();
  FlushDebugOutput();
  // Plain bytes run together without separators, and a reference within the unit ends in a bare
  // "-" where the directive form names the base label.
  EXPECT_EQ(text(),
            "\t.yi|..Ld.i7|ac02ff7e000200001234(..Ld.i8-)(..Lt.i3-)(..Ls.i5)[..Lx.e2-..Lx.b2]"
            "\"a\\\"b\\\\c\\012\"\n");
}

TEST_F(DebugRecords, DirectiveFormAndItsComments) {
  Dbg_Out.compact = false;
  // Only records given a comment text show one; the null ones print nothing extra.
  Dbg_Out.comments = true;
  piece();
  FlushDebugOutput();
  EXPECT_EQ(text(),
            "\t.section\t.debug_info\n"
            "..Ld.i7:\n"
            "\t.byte\t0xac,0x2\t\t # code\n"
            "\t.byte\t0xff,0x7e\n"
            "\t.uahalf\t0x2\n"
            "\t.uaword\t0x1234\n"
            "\t.uaword\t..Ld.i8-..dinfo.b1\t\t # DW_AT_sibling\n"
            "\t.uaword\t..Lt.i3-..dinfo.b1\t\t # DW_AT_type\n"
            "\t.uaword\t..Ls.i5\n"
            "\t.byte\t..Lx.e2-..Lx.b2\n"
            "\t.string\t\"a\\\"b\\\\c\\012\"\n"
            "\t.previous\n");
}

TEST_F(DebugRecords, BothFormsOneOfThemSkipped) {
  Dbg_Out.both_forms = true;
  DebugSectionSwitch(".debug_abbrev", "");
  DbgULEB(1, nullptr);
  FlushDebugOutput();
  // The directive copy sits under .if 0, so the assembler takes only the compact line.
  EXPECT_EQ(text(), "\t.ya01\n\t.if\t0\n\t.section\t.debug_abbrev\n\t.byte\t0x1\n\t.previous\n\t.endc\n");
}

TEST_F(DebugRecords, LineSectionIsAlwaysDirectives) {
  DebugSectionSwitch(".debug_line", "");
  DbgDirectiveInt(".lnbase", -5, "line_base");
  // The delta spans the given label and the one before it, 9 and 8, with the line advance of 3
  // last.
  DbgLineDelta(3, 9);
  FlushDebugOutput();
  EXPECT_EQ(text(), "\t.section\t.debug_line\n\t.lnbase\t-5\n\t.lndeltas\t..Ll.i9,..Ll.i8,3\n\t.previous\n");
}

TEST_F(DebugRecords, TextSwitchAndEmptyFlushes) {
  DebugSectionSwitch(".text", "");
  DbgLabel(1, "..dtext.b", 0);  // printed at once: the buffer is empty
  FlushDebugOutput();
  FlushDebugOutput();  // nothing more: the ".previous" is written once
  DebugSectionSwitch(".debug_info", "");
  FlushDebugOutput();  // a switch alone writes nothing
  EXPECT_EQ(text(), "\t.section\t.text\n..dtext.b1:\n\t.previous\n");
}

TEST_F(DebugRecords, CompactLinesBreakAfterSixteenStrings) {
  DebugSectionSwitch(".debug_info", "");
  // One string more than a line takes, so the last must open a new one.
  for (int i = 0; i < 17; ++i) DbgString("s");
  FlushDebugOutput();
  std::string expected = "\t.yi";
  for (int i = 0; i < 16; ++i) expected += "\"s\"";
  expected += "\n\t.yi\"s\"\n";
  EXPECT_EQ(text(), expected);
}

TEST_F(DebugRecords, StringTableLinesHoldNineRecords) {
  DebugSectionSwitch(".debug_str", "");
  // The first line takes four whole label and string pairs, and the fifth pair moves to the next
  // line together.
  for (int i = 1; i <= 5; ++i) {
    DbgLabel(i, "..Ls.i", 0);
    DbgString("x");
  }
  FlushDebugOutput();
  EXPECT_EQ(text(), "\t.ys|..Ls.i1|\"x\"|..Ls.i2|\"x\"|..Ls.i3|\"x\"|..Ls.i4|\"x\"\n\t.ys|..Ls.i5|\"x\"\n");
}

TEST_F(DebugRecords, ReferencesOfALaterUnitAreWrittenInFull) {
  // With unit 2 the base label is spelled out even in compact form, instead of the bare "-".
  Dbg_Ref_Unit = 2;
  DebugSectionSwitch(".debug_info", "");
  DbgRef(nullptr, 0, 0, "..Lt.i", 4, false);
  DbgInfoOffset(nullptr, 2, 9, "..dinfo.b", "..Ld.i");
  FlushDebugOutput();
  EXPECT_EQ(text(), "\t.yi(..Lt.i4-..dinfo.b2)(..Ld.i9-..dinfo.b2)\n");
}

TEST(DebugStrings, EscapesEverythingThatEndsAString) {
  EXPECT_EQ(Dbg_Escaped("plain/path.c"), "plain/path.c");
  // Quotes and backslashes get a backslash, while control characters become three octal digits:
  // tab is 011 and 0x7f is 177.
  EXPECT_EQ(Dbg_Escaped("q\"b\\\t\x7f"), "q\\\"b\\\\\\011\\177");
}

}  // namespace
