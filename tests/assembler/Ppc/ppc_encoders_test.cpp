// PowerPC operands and encoders: register names, relocation suffixes and the
// patches they choose, address forms, operand errors and the checks of
// fields that would overflow into their neighbours. The instruction words
// of every mnemonic are compared with GNU as by the lit test
// encodings.test; this file covers what that comparison cannot see.
#include <gtest/gtest.h>

#include <cstring>

#include "assembler/asm_extensions.h"
#include "assembler/asm_patch.h"
#include "tests/assembler/asm_test_util.h"

namespace {

using namespace daro;

class PpcTest : public testing::Test {
 protected:
  void SetUp() override { AsmInstallExtensions(); }
  void TearDown() override { AsmRemoveExtensions(); }

  // The words of .text after assembling one text without errors.
  std::vector<uint32_t> Words(const std::string& text, std::vector<std::string> options = {}) {
    asmtest::Result r = asmtest::Assemble(text, options);
    EXPECT_EQ(r.status, 0) << text << "\n" << r.messages;
    last_messages = r.messages;
    std::vector<uint8_t> b = asmtest::Bytes(".text");
    std::vector<uint32_t> w;
    for (size_t i = 0; i + 4 <= b.size(); i += 4)
      w.push_back(uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3]);
    return w;
  }

  uint32_t Word(const std::string& line) {
    std::vector<uint32_t> w = Words("\t" + line + "\n");
    return w.empty() ? 0xDEADBEEF : w[0];
  }

  std::string last_messages;
};

struct WordCase {
  const char* line;
  uint32_t word;
};

// Spellings that GNU as does not share: register names of this assembler,
// preset fields, mnemonics in capitals, address forms.
const WordCase kWords[] = {
    {"add %cr3,%sp,%rtoc", 0x7C611214},       // %cr3, %sp and %rtoc are r3, r1, r2
    {"ADD. 3,4,5", 0x7C642A15},               // mnemonics are folded to lower case
    {"mfspr 3,%GQR5", 0x7C75E2A6},            // 917 in the split field
    {"mfspr 3,%gqr5", 0x7C75E2A6},
    {"mfspr 3,%lr", 0x7C6802A6},
    {"mtspr %ctr,3", 0x7C6903A6},
    {"mulhduo. 3,4,5", 0x7C642C13},
    {"td. 1,2,3", 0x7C221889},
    {"tweq 3,4", 0x7C832008},                 // registered twice, TO 4
    {"lwz 3,(4)", 0x80640000},                // (r) is 0(r)
    {"lwz 3,(8)(4)", 0x80640008},
    {"lwz %r3,8(%r4)", 0x80640008},           // registers named alone, the common form
    {"add %r3,%r4,%r5", 0x7C642A14},
    {"add 3,4,(%r5)", 0x7C642A14},            // a register inside an expression
    {"li 3,012", 0x3860000C},                 // a leading zero is no octal
    {"li 3,0X7fff", 0x38607FFF},
    {"lwz 3,0x12345@l(4)", 0x80642345},
    {"lwz 3,sym@toc(%r2)", 0x80620000},       // "@toc" is passed over; a patch follows
    {"la 3,5", 0x38650005},                   // a bare number is base and displacement
    {"la 3,-8(%r1)", 0x3861FFF8},
    {"li 3,-1", 0x3860FFFF},
    {"addi 3,1,65535", 0x3861FFFF},           // the plain 16-bit field reaches 65535
    {"subi 3,3,1", 0x3863FFFF},
    {"sub 3,4,5", 0x7C652050},
    {"mftb 3", 0x7C6C42E6},
    {"mftb 3,269", 0x7C6D42E6},
    {"lswi 3,20,32", 0x7C7404AA},
    {"vspltisw 2,-16", 0x1050038C},
    {"rlwinm 3,4,0,0xFF", 0x5483063E},        // mask 0xFF: MB 24, ME 31
    {"rlwinm 3,4,0,24,31", 0x5483063E},
    {"rlwinm 3,4,0,0xFF0000FF", 0x5483060E},  // a mask that wraps: MB 24, ME 7
    {"rldicl 3,4,64,0", 0x78830000},          // a rotation by 64 is one by 0
    {"dcbt 3", 0x7C03022C},
    {"bdnzlr 0", 0x4E000020},
    {"beqlr", 0x4D820020},
    {"beqctrl cr7", 0x4D9E0421},
    {"bnu cr1,.+8", 0x40870008},
    {"bns cr1,.+8", 0x40870008},              // bnu and bns are one instruction
    {"bne- .+8", 0x40C20008},
    {"bdnz+ .+8", 0x43200008},
    {"bdnzt+ 3,.+8", 0x41030008},             // no prediction bits in this form
    {"bdzf 2,.+8", 0x40420008},
    {"blt cr7,.-4", 0x419CFFFC},
};

TEST_F(PpcTest, Words) {
  for (const WordCase& c : kWords) {
    EXPECT_EQ(Word(c.line), c.word) << c.line << "\n" << last_messages;
  }
}

TEST_F(PpcTest, TableSize) {
  // 736 registered mnemonics, the four floating estimates the compiler
  // writes (fre, frsqrtes and their record forms), and 144 generated
  // branches.
  asmtest::Assemble("");
  unsigned ops = 0;
  for (NameEntry* e = g_entries_head; e; e = e->order_next)
    if (e->kind == kNameOperation && e->name->text[0] != '.') ++ops;
  EXPECT_EQ(ops, 884u);
}

struct ErrorCase {
  const char* line;
  const char* message;
};

const ErrorCase kErrors[] = {
    {"fadd %r3,1,2", "Expected FPR"},
    {"fadd r3,1,2", "Expected FPR register"},
    {"vaddubm %f1,2,3", "Expected Vector Register"},
    {"add %f3,4,5", "Expected GPR"},
    {"add sym,4,5", "Expected register"},
    {"add 3,4,32", "Expected value in range 0-31"},
    {"add 3,4,0x100000000", "Value out of range"},
    {"add 3 4,5", "Missing / misplaced comma"},
    {"addi 3,1,65536", "Value out of range"},
    {"addi 3,1,-32769", "Value out of range"},
    {"lwz 3,4", "Syntax Error"},
    {"lwz 3,-32769(1)", "Value out of range"},
    {"lwz 3,0x10000@ha(1)", "Expected ad16 - Error with address type"},
    {"lwz 3,8(%f1)", "Expected a gp register"},
    {"lwz 3,8(32)", "Expected a gp register"},
    {"lwz 3,(8", "Expected ')' in address param"},
    {"lwz 3,8(%r1", "Expected ')' in address param"},
    {"lwz 3,8(%r1,)", "Expected ')' in address param"},
    {"add %r3,%r4,%r5+1", "Expected register"},
    {"fadd %f1,%f2,%r3", "Expected FPR"},
    {"li 3,0x", "Error in hex constant"},
    {"li 3,0x123456789", "Value out of range"},
    {"ld 3,6(1)", "Invalid DS 14bit offset (must be 4 byte aligned)."},
    {"ld 3,0x10004(1)", "Value out of range"},   // not truncated to 4(1)
    {"ld 3,8@ha(1)", "Expected 14bit DS - Error with address type"},
    {"psq_l 1,4096(2),0,1", "Value out of range"},
    {"psq_l 1,sym(2),0,1", "This patch type is not allowed for 12bit offset"},
    {"psq_l 1,8@l(2),0,1", "Low addressing mode not supported with 12bit register offset"},
    {"psq_l 1,8(2),0", "Expected four operands"},
    {"psq_l 1,8(2),2,1", "Expected 0 or 1"},
    {"psq_l 1,8(2),0,8", "Expected value 0-7"},
    {"la 3,32", "Expected value in range 0-31"},
    {"la 3,sym", "Expected base register or constant"},
    {"cmp 3,4", "Expected three or four operands"},
    {"cmpdi 1,2,3,4,5", "Expected two,three or four operands"},
    {"cmpdi 3,sym", "Expected constant"},
    {"cmplwi 3", "Expected two or three operands"},
    {"cmpw 8,3,4", "Expected cr register"},
    {"cmpw %r9,3,4", "Expected cr register"},    // fields 0-7 only
    {"cmpli 7,2,3,4", "Expected 0 or 1"},        // L is one bit
    {"crand 32,1,2", "Expected CR register in range 0-31"},
    {"crand x,1,2", "Expected a constant value for cr bit"},
    {"mftb 3,4,5", "Expected one or two operands"},
    {"mfspr 3,%f1", "Expected a SPR"},
    {"mfspr 3,%Gqr5", "Expected spr"},            // mixed case is no register name
    {"mfsprg 3,16", "Expected value in range 0-15"},
    {"mtfsf 256,1", "Expected value in range 0-255"},
    {"mtfsfi 7,16", "Expected value in range 0-15"},
    {"lswi 3,4,33", "Expected value in range 0-31"},
    {"dcbt 3,4,9", "Expected TH constant of 0, 8 or 10"},
    {"srawi 3,4,32", "Expected unsigned five bit constant"},
    {"vspltisb 1,16", "Expected signed five bit constant"},
    {"vsldoi 1,2,3,16", "Expected value in range 0-15"},
    {"rlwinm 3,4,0,0", "Expected a mask"},
    {"rlwinm 3,4,0,0x0F0F", "Expected a mask"},
    {"rldicl 3,4,0,64", "Expected unsigned six bit constant"},
    {"sradi 3,4,65", "Expected unsigned six bit constant"},
    {"srdi 3,4,64", "Value out of range"},       // MB 64 does not fit
    {"extldi 3,4,0,0", "Value out of range"},    // ME -1 does not fit
    {"blt 8,.+8", "Expected %crN register"},      // fields 0-7 only
    {"blt %r9,.+8", "Expected CR in range 0-7"},
    {"bdnz 1,2,.+8", "Expected one or two operands"},
    {"addi 3,3,sym@xx", "Unexpected text at end of line"},
    {"mtmsrd 3,2", "Expected 0 or 1"},
};

TEST_F(PpcTest, Errors) {
  for (const ErrorCase& c : kErrors) {
    asmtest::Result r = asmtest::Assemble(std::string("\t") + c.line + "\n");
    EXPECT_EQ(r.status, 3) << c.line;
    std::string want = std::string("(1) : error: ") + c.message + ", \"";
    EXPECT_NE(r.messages.find(want), std::string::npos) << c.line << "\n" << r.messages;
  }
}

struct PatchCase {
  const char* line;
  uint32_t type;
  uint32_t offset;     // of the field in the word
  uint32_t word;       // the word as emitted
};

const PatchCase kPatches[] = {
    {"li 3,sym@l", PATCH_LO16, 2, 0x38600000},
    {"lis 3,sym@ha", PATCH_HA16, 2, 0x3C600000},
    {"oris 3,3,sym@h", PATCH_HI16, 2, 0x64630000},
    {"addi 3,3,x@tprel@ha", PATCH_TPREL_HA, 2, 0x38630000},
    {"addi 3,3,x@tprel@l", PATCH_TPREL_LO, 2, 0x38630000},
    {"addi 3,3,x@tprel@h", PATCH_TPREL_HI, 2, 0x38630000},
    {"addi 3,3,x@sda21", PATCH_SDA21, 0, 0x38630000},
    // A plain D-form displacement known later is checked as a signed
    // field, as a constant one is at once (relocated like type 112).
    {"lwz 3,sym@toc(%r2)", PATCH_DISP16, 2, 0x80620000},
    {"lwz 3,sym@l(4)", PATCH_LO16, 2, 0x80640000},
    // DS forms keep their two sub-opcode bits under the patch.
    {"ld 3,sym(2)", PATCH_DS16, 2, 0xE8620000},
    {"lwa 3,sym@l(4)", PATCH_DS14, 2, 0xE8640002},
    {"b sym", PATCH_BRANCH24_REL, 0, 0x48000000},
    // Constant targets are written by the object writer: in place for an
    // absolute branch, as the relocation's addend for a relative one.
    {"ba 0x100", PATCH_BRANCH24_ABS, 0, 0x48000102},
    {"b 0x100", PATCH_BRANCH24_REL, 0, 0x48000100},
    {"bdnz sym", PATCH_BRANCH14_REL, 0, 0x42000000},
    {"bdnzl sym", PATCH_BRANCH14_REL, 0, 0x42000001},
    {"beq sym", PATCH_BRANCH14_REL, 0, 0x41820000},
    {"beq cr1,sym", PATCH_BRANCH14_REL, 0, 0x41860000},
    {"beq+ sym", PATCH_BRANCH14_REL, 0, 0x41E20000},
    {"bca 12,2,0x100", PATCH_BRANCH14_ABS, 0, 0x41820102},
};

TEST_F(PpcTest, Patches) {
  for (const PatchCase& c : kPatches) {
    std::vector<uint32_t> w = Words(std::string("\t") + c.line + "\n");
    ASSERT_EQ(w.size(), 1u) << c.line;
    EXPECT_EQ(w[0], c.word) << c.line;
    std::vector<AsmPatch*> patches = asmtest::Patches(".text");
    ASSERT_EQ(patches.size(), 1u) << c.line;
    EXPECT_EQ(patches[0]->type, c.type) << c.line;
    EXPECT_EQ(patches[0]->position - asmtest::FindSection(".text")->first_chunk->data, long(c.offset))
        << c.line;
  }
}

TEST_F(PpcTest, TprelHighOnlyAtTheEnd) {
  // "@tprel@h" is a suffix only at the end of the statement; elsewhere the
  // text stays for the next step.
  asmtest::Result r = asmtest::Assemble("\taddi 3,3,x@tprel@h \n");
  EXPECT_EQ(r.status, 0) << r.messages;
  r = asmtest::Assemble("\taddi 3,3,x@tprel@hx\n");
  EXPECT_NE(r.messages.find("Unexpected text at end of line"), std::string::npos) << r.messages;
}

TEST_F(PpcTest, RegisterPrefixWarning) {
  // A bare base register after registers were written by name warns once;
  // a base of 0 never does, and a bare register number that is not 0
  // clears the flag.
  Words("\tadd %r1,%r1,%r1\n\tlwz 0,0(0)\n\tlwz 0,8(1)\n\tlwz 0,8(1)\n"
        "\tlwz %r3,8(1)\n\tlwz 3,8(1)\n");
  const std::string warning = "warning: Register number without %r prefix used.";
  size_t first = last_messages.find(warning);
  ASSERT_NE(first, std::string::npos) << last_messages;
  EXPECT_NE(last_messages.find("(3) : " + warning), std::string::npos) << last_messages;
  EXPECT_NE(last_messages.find("(5) : " + warning), std::string::npos) << last_messages;
  size_t second = last_messages.find(warning, first + 1);
  EXPECT_EQ(last_messages.find(warning, second + 1), std::string::npos) << last_messages;
}

TEST_F(PpcTest, LabelNamedLikeASpecialRegister) {
  // The label hides the register entry; the SPR operand finds it behind.
  std::vector<uint32_t> w = Words("%lr:\tnop\n\tmtspr %lr,3\n");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[1], 0x7C6803A6u);
  // Still so after the global scope has grown its buckets more than once
  // (entries of one name keep their order).
  std::string text = "%lr:\tnop\n";
  for (int i = 0; i < 140000; ++i) text += "l" + std::to_string(i) + ":\n";
  w = Words(text + "\tmtspr %lr,3\n\tb %lr\n");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1], 0x7C6803A6u);
  EXPECT_GT(g_global_scope.bucket_count, 131072u);
}

TEST_F(PpcTest, MicrocodedWarning) {
  Words("\trlwinm. 3,4,0,0,31\n\trlwinm 3,4,0,0,31\n\tlha 3,0(4)\n\tlhz 3,0(4)\n", {"--warnmc"});
  EXPECT_NE(last_messages.find("(1) : warning: use of micro-coded instruction."), std::string::npos);
  EXPECT_EQ(last_messages.find("(2) : warning"), std::string::npos);
  EXPECT_NE(last_messages.find("(3) : warning: use of micro-coded instruction."), std::string::npos);
  EXPECT_EQ(last_messages.find("(4) : warning"), std::string::npos);
  Words("\trlwinm. 3,4,0,0,31\n");
  EXPECT_EQ(last_messages.find("warning"), std::string::npos);   // off by default
}

TEST_F(PpcTest, RangeErrorsAfterTheWord) {
  // A constant immediate out of range is reported after the word has been
  // appended; operand errors before it leave nothing.
  asmtest::Result r = asmtest::Assemble("\taddi 3,1,70000\n\tadd 3,4,32\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(asmtest::Bytes(".text").size(), 4u);
}

}  // namespace
