// Field writers of the patch types: ranges and the bits that stay.
#include <gtest/gtest.h>

#include "tests/assembler/asm_test_util.h"

namespace {

using namespace daro;

struct ApplyCase {
  uint32_t type;
  long long value;
  const char* before;   // the field's bytes before (opcode bits to keep)
  const char* after;    // the bytes after, or null when an error is due
  const char* message;
};

const ApplyCase kCases[] = {
    {PATCH_BYTE, -128, "00", "80", nullptr},
    {PATCH_BYTE, 255, "00", "ff", nullptr},
    {PATCH_BYTE_U, -1, "00", nullptr, "Value out of range"},
    {PATCH_BYTE_S, 128, "00", nullptr, "Value out of range"},
    {PATCH_HALF, 65535, "0000", "ffff", nullptr},
    {PATCH_HALF_S, -32768, "0000", "8000", nullptr},
    {PATCH_HALF_U, -1, "0000", nullptr, "Value out of range"},
    {PATCH_WORD_U, 0xFFFFFFFFll, "00000000", "ffffffff", nullptr},
    {PATCH_WORD_S, 0x80000000ll, "00000000", nullptr, "Value out of range"},
    {PATCH_QUAD, -2, "0000000000000000", "fffffffffffffffe", nullptr},
    {PATCH_HALF16, 0x12345, "0000", nullptr, "Value out of range"},
    {PATCH_LO16, 0x12345678, "0000", "5678", nullptr},
    {PATCH_HI16, 0x12345678, "0000", "1234", nullptr},
    {PATCH_HA16, 0x1234ffff, "0000", "1235", nullptr},
    {PATCH_TPREL_LO, -1, "0000", "ffff", nullptr},
    {PATCH_TPREL_HI, 0x7fff8000, "0000", "7fff", nullptr},
    {PATCH_TPREL_HA, 0x7fff8000, "0000", "8000", nullptr},
    // DS forms keep the two sub-opcode bits of the instruction.
    {PATCH_DS14, 0x7ffc, "0001", "7ffd", nullptr},
    {PATCH_DS14, 0x10004, "0002", "0006", nullptr},   // the low 16 bits, as @l asks
    {PATCH_DS14, 6, "0000", nullptr, "Patch value can not be patched to 14 bit DS immediate"},
    {PATCH_DS16, -8, "0001", "fff9", nullptr},
    {PATCH_DS16, 0x8000, "0000", nullptr, "Value out of range"},
    // Branch fields keep the opcode, AA and LK bits.
    {PATCH_BRANCH24_REL, -4, "48000001", "4bfffffd", nullptr},
    {PATCH_BRANCH24_REL, 0x1FFFFFC, "48000000", "49fffffc", nullptr},
    {PATCH_BRANCH24_REL, 0x2000000, "48000000", nullptr, "Branch to relative address out of range"},
    // The processor sign-extends an absolute target: the upper half of the
    // field would name addresses below 0.
    {PATCH_BRANCH24_ABS, 0x1FFFFFC, "48000002", "49fffffe", nullptr},
    {PATCH_BRANCH24_ABS, 0x2000000, "48000002", nullptr, "Branch to absolute address out of range"},
    {PATCH_BRANCH24_ABS, -4, "48000002", nullptr, "Branch to absolute address out of range"},
    {PATCH_BRANCH14_REL, -0x8000, "41820001", "41828001", nullptr},
    {PATCH_BRANCH14_ABS, 0x7FFC, "41820002", "41827ffe", nullptr},
    {PATCH_BRANCH14_ABS, 0x8000, "41820002", nullptr, "Conditional branch to out of range address"},
    {PATCH_BRANCH14_REL, 2, "41820000", nullptr, "Conditional Branch to address that is not 4 byte aligned"},
    {PATCH_SDA21, 5, "12345678", "12345678", nullptr},   // checked only; the relocation writes it
    {PATCH_LINE_DELTA, 80, "0000", "0050", nullptr},
};

struct Call {
  uint32_t type;
  AsmExpr* value;
  uint8_t* position;
};

TEST(PatchTest, ApplyByType) {
  asmtest::Assemble("");
  for (const ApplyCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
    std::vector<uint8_t> field = asmtest::Hex(c.before);
    static Call call;
    ExpResetPool();
    call = Call{c.type, ExpNewInt128Value(c.value), field.data()};
    FILE* capture = std::tmpfile();
    AsmSetMessageCapture(capture);
    int status = AsmCallGuarded([](void*) { PatchApply(call.type, call.value, call.position); }, nullptr);
    AsmSetMessageCapture(nullptr);
    std::rewind(capture);
    char buf[512] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, capture);
    std::fclose(capture);
    std::string messages(buf, n);
    if (c.after) {
      EXPECT_EQ(status, 0) << messages;
      EXPECT_EQ(field, asmtest::Hex(c.after));
    } else {
      EXPECT_EQ(status, 3);
      EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
  }
}

TEST(PatchTest, FieldSizesAndRelocations) {
  EXPECT_EQ(PatchRelocType(PATCH_WORD), 1u);
  EXPECT_EQ(PatchRelocType(PATCH_HALF16), 63u);
  EXPECT_EQ(PatchRelocType(PATCH_DS14), 57u);
  EXPECT_EQ(PatchRelocType(PATCH_SDA21), 109u);
  EXPECT_EQ(PatchRelocType(PATCH_BYTE), 0u);
  EXPECT_EQ(PatchRelocType(PATCH_OCTA), 0u);
  EXPECT_EQ(PatchFieldSize(PATCH_QUAD), 8u);
  EXPECT_TRUE(PatchIsInsertion(PATCH_REPEAT_DOUBLE));
  EXPECT_FALSE(PatchIsInsertion(PATCH_DS14));
}

}  // namespace
