// Data directives: items, patches of values not yet known, repeats and
// insertions, alignment padding, strings, LEB128 and TOC entries.
#include <gtest/gtest.h>

#include "tests/assembler/asm_test_util.h"

namespace {

using asmtest::Assemble;
using asmtest::Holds;
using asmtest::Patches;

struct DataCase {
  const char* text;
  const char* bytes;
};

// Each text is assembled into a section of alignment 1 (so no padding).
const DataCase kDataCases[] = {
    {".byte 1, -1, 255", "01 ff ff"},
    {".short -2, 0xFFFF", "ff fe ff ff"},
    {".long 4294967295, -2147483648", "ff ff ff ff 80 00 00 00"},
    // 0xFFFFFFFF is the 32-bit constant -1, sign-extended to 64 bits.
    {".quad 0xFFFFFFFF, 4294967295", "ff ff ff ff ff ff ff ff 00 00 00 00 ff ff ff ff"},
    {".octa 1", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"},
    {".float 1.5", "3f c0 00 00"},
    {".double -2", "c0 00 00 00 00 00 00 00"},
    {".fill 3, 2, 0x1234", "12 34 12 34 12 34"},
    {".fill 2, 8, 7", "00 00 00 00 00 00 00 07 00 00 00 00 00 00 00 07"},
    {".fill 3", "00 00 00"},
    {".fill 2,, 9", "09 09"},
    {".space 3, 7", "07 07 07"},
    {".asciz \"a\\x41\\101\\n\"", "61 41 41 0a 00"},
    {".ascii \"\\a\\b\\e\\f\\r\\t\\v\\\\\\'\"", "07 08 1b 0c 0d 09 0b 5c 27"},
    {".rawascii \"a\\n\"", "61 5c 6e"},
    {".rawasciz \"a\"", "61 00"},
    {".string \"s\"", "73 00"},
    {".sleb128 -1, 63, 64, -64, -65", "7f 3f c0 00 40 bf 7f"},
    {".uleb128 128, 0", "80 01 00"},
    {".uleb128 -1", "ff ff ff ff ff ff ff ff ff 01"},
    {".sleb128 0x1_0_0_0", "80 80 80 80 80 80 80 80 80 80 80 80 80 20"},
    {".uleb128 0x80000000_0_0_0", "80 80 80 80 80 80 80 80 80 80 80 80 80 80 80 80 80 80 02"},
    {".tc x[TC], 5", "00 00 00 00 00 00 00 05"},
    {".tc32 y, 0x100000002", "00 00 00 02"},
    {".byte 1\n\t.balign 8, , 2", "01"},
    {".byte 1\n\t.balign 4, 0xEE", "01 ee ee ee"},
    // Whole fill units first, then the odd bytes of the fill's low byte.
    {".byte 1\n\t.balignw 8, 0x1234", "01 12 34 12 34 12 34 34"},
    {".byte 1\n\t.p2alignl 3, 0x01020304", "01 01 02 03 04 04 04 04"},
    {".byte 1\n\t.even\n\t.byte 2", "01 00 02"},
    {".byte 1\n\t.balign 0\n\t.byte 2", "01 02"},
    {".long 1 + 2.5 * 2", "00 00 00 06"},
    // Lone numbers around the 32-bit forms: nine decimal digits, a leading
    // zero that is still decimal, eight hex digits (sign-extended), nine.
    {".long 999999999, 1000000000, 012, 0x7fffffff", "3b 9a c9 ff 3b 9a ca 00 00 00 00 0c 7f ff ff ff"},
    {".quad 99999999, 0x80000000, 0xFFFFFFFFF",
     "00 00 00 00 05 f5 e0 ff ff ff ff ff 80 00 00 00 00 00 00 0f ff ff ff ff"},
};

TEST(DataTest, Items) {
  for (const DataCase& c : kDataCases) {
    SCOPED_TRACE(c.text);
    asmtest::Result r = Assemble(std::string("\t.section .d,\"aw\"\n\t") + c.text + "\n");
    ASSERT_EQ(r.status, 0) << r.messages;
    EXPECT_TRUE(Holds(".d", c.bytes));
  }
}

TEST(DataTest, AlignmentInCodeUsesNoOperations) {
  asmtest::Result r = Assemble("\t.text\n\t.byte 1, 2, 3, 4\n\t.align 3\n\t.byte 5, 6, 7, 8, 9, 10\n"
                               "\t.align 3\n");
  ASSERT_EQ(r.status, 0) << r.messages;
  // At offset 4 a whole no-operation word fits; at offset 14 two zero bytes.
  EXPECT_TRUE(Holds(".text", "01 02 03 04 60 00 00 00 05 06 07 08 09 0a 00 00"));
  EXPECT_EQ(asmtest::FindSection(".text")->alignment, 8u);
}

TEST(DataTest, UnknownValuesBecomePatches) {
  asmtest::Result r = Assemble(
      "\t.section .d,\"aw\"\n"
      "\t.long sym\n"
      "\t.long tls@dtprel\n"
      "\t.long .TOC.@tocbase\n"
      "\t.quad .TOC.@tocbase\n"
      "\t.tc name[TC], sym\n"
      "\t.tc32 name, sym\n");
  ASSERT_EQ(r.status, 0) << r.messages;
  std::vector<daro::AsmPatch*> p = Patches(".d");
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0]->type, uint32_t(daro::PATCH_WORD));
  EXPECT_EQ(p[1]->type, uint32_t(daro::PATCH_DTPREL_WORD));
  EXPECT_EQ(asmtest::Format(*p[1]->expr), "(tls+32768)");
  EXPECT_EQ(p[2]->type, uint32_t(daro::PATCH_TOC_BASE32));
  EXPECT_EQ(p[3]->type, uint32_t(daro::PATCH_TOC_BASE64));
  EXPECT_EQ(p[4]->type, uint32_t(daro::PATCH_QUAD_U));
  EXPECT_EQ(p[5]->type, uint32_t(daro::PATCH_WORD_U));
  EXPECT_EQ(p[0]->line, 2);
  EXPECT_EQ(asmtest::FindSection(".d")->size, 32u);
}

TEST(DataTest, LargeRepeatsBecomeInsertions) {
  asmtest::Result r = Assemble(
      "\t.section .d,\"aw\"\n"
      "\t.fill 300, 1, 0xAA\n"
      "\t.fill 256, 1, 0xBB\n"
      "\t.space 10\n"
      "\t.fill 65, 4, 1\n"
      "\t.fill 3, 4, x\n");
  ASSERT_EQ(r.status, 3);   // the symbolic repeat value cannot be written
  std::vector<daro::AsmPatch*> p = Patches(".d");
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0]->type, uint32_t(daro::PATCH_REPEAT_BYTE));
  EXPECT_EQ(p[0]->repeat->count, 300u);
  EXPECT_EQ(p[1]->type, uint32_t(daro::PATCH_ZERO_BLOCK));
  EXPECT_EQ(p[1]->repeat->count, 10u);
  EXPECT_EQ(p[2]->type, uint32_t(daro::PATCH_REPEAT_WORD));
  EXPECT_EQ(p[3]->type, uint32_t(daro::PATCH_REPEAT_WORD));
  // 256 inline bytes are stored; the section counts the insertions too.
  EXPECT_EQ(asmtest::Bytes(".d").size(), 256u);
  EXPECT_EQ(asmtest::FindSection(".d")->size, 300u + 256 + 10 + 260 + 12);
  EXPECT_NE(r.messages.find("(6) : error: Relocation patch cannot be represented"), std::string::npos)
      << r.messages;
}

TEST(DataTest, FloatingRepeatsAboveTheInlineLimit) {
  // Repeated floating values beyond the inline limit are written as count
  // copies of their IEEE bits.
  asmtest::Result r = Assemble("\t.section .d,\"aw\"\n\t.dcb.s 70, 1.5\n\t.dcb.d 40, -2\n", {"-vexa"});
  ASSERT_EQ(r.status, 0) << r.messages;
  std::string obj = asmtest::ReadFile(r.object);
  std::string single("\x3f\xc0\x00\x00", 4), dbl("\xc0\x00\x00\x00\x00\x00\x00\x00", 8);
  std::string want;
  for (int i = 0; i < 70; ++i) want += single;
  for (int i = 0; i < 40; ++i) want += dbl;
  EXPECT_NE(obj.find(want), std::string::npos);
}

TEST(DataTest, IdentAndIncbin) {
  asmtest::WriteFile("blob.bin", std::string("\x00\x01\xfe\xff", 4));
  asmtest::Result r = Assemble(
      "\t.section .d,\"aw\"\n"
      "\t.incbin \"" + asmtest::ScratchDir() + "/blob.bin\"\n"
      "\t.ident \"one\", \"two\"\n"
      "\t.byte 9\n");
  ASSERT_EQ(r.status, 0) << r.messages;
  EXPECT_TRUE(Holds(".d", "00 01 fe ff 09"));
  EXPECT_TRUE(Holds(".comment", "6f 6e 65 00 74 77 6f 00"));
  // .ident leaves the current section as it was, also after an error.
  r = Assemble("\t.section .d,\"aw\"\n\t.ident bad\n\t.byte 9\n");
  EXPECT_TRUE(Holds(".d", "09"));
}

}  // namespace
