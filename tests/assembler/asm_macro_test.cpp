// Macros, conditional assembly and repeat loops: each case assembles a text
// into .data and compares the bytes, or the one error it must report.
#include <gtest/gtest.h>

#include "assembler/asm_extensions.h"
#include "tests/assembler/asm_test_util.h"

namespace {

class WithExtensions : public testing::Test {
 protected:
  void SetUp() override { daro::AsmInstallExtensions(); }
  void TearDown() override { daro::AsmRemoveExtensions(); }
};

struct BytesCase {
  const char* name;
  const char* text;
  const char* data;   // the bytes of .data
};

struct ErrorCase {
  const char* name;
  const char* text;
  const char* message;   // "(line) : error: text"
};

void CheckBytes(const BytesCase& c) {
  asmtest::Result r = asmtest::Assemble(std::string("\t.data\n") + c.text);
  EXPECT_EQ(r.status, 0) << c.name << "\n" << r.messages;
  EXPECT_EQ(r.messages.find("error"), std::string::npos) << c.name << "\n" << r.messages;
  EXPECT_TRUE(asmtest::Holds(".data", c.data)) << c.name;
}

void CheckError(const ErrorCase& c) {
  asmtest::Result r = asmtest::Assemble(std::string("\t.data\n") + c.text);
  EXPECT_EQ(r.status, 3) << c.name;
  EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.name << "\n" << r.messages;
  // One error only: the statement is dropped and assembly goes on.
  size_t first = r.messages.find(": error:");
  EXPECT_EQ(r.messages.find(": error:", first + 1), std::string::npos) << c.name << "\n" << r.messages;
}

using MacroTest = WithExtensions;

const BytesCase kMacroBytes[] = {
    {"defaults and numbers",
     "\t.macro m a, b=5\n\t.byte \\a, \\b, \\2, 9\\3\n\t.endm\n\tm 1\n\tm 2, 3\n",
     "01 05 05 09 02 03 03 09"},
    {"named arguments", "\t.macro m a, b=5\n\t.byte \\a, \\b\n\t.endm\n\tm b=7, a=8\n\tm b = 6, a = 1\n",
     "08 07 01 06"},
    {"empty middle position keeps the default",
     "\t.macro m a, b=5, c\n\t.byte \\a, \\b, \\3\n\t.endm\n\tm 1,,3\n", "01 05 03"},
    {"a comma where a parameter begins skips a number",
     "\t.macro m a,,b\n\t.byte \\b, \\2\n\t.endm\n\tm 1,2,3\n", "03 02"},
    {"parameters separated by a blank", "\t.macro m a b\n\t.byte \\b\n\t.endm\n\tm 1, 2\n", "02"},
    {"arguments beyond the parameters", "\t.macro m a\n\t.byte \\a, \\2, \\3\n\t.endm\n\tm 1, 2, 3\n",
     "01 02 03"},
    {"expansion numbers differ and nest",
     "\t.macro in\n\t.byte \\@\n\t.endm\n\t.macro out\n\t.byte \\@\n\tin\n\t.byte \\@\n\t.endm\n"
     "\tout\n\tout\n",
     "01 02 01 03 04 03"},
    {"calls fold case, parameters keep it",
     "\t.macro Mix Ab\n\t.byte \\Ab\n\t.endm\n\tMIX 4\n", "04"},
    {"quoted arguments keep their quotes and commas",
     "\t.macro s t, u\n\t.ascii \\t\n\t.byte \\u\n\t.endm\n\ts \"a,b\", 2\n", "61 2c 62 02"},
    {"a name stops at a dot", "\t.macro m a\n\t.ascii \"\\a.b\"\n\t.endm\n\tm 1\n", "31 2e 62"},
    {"a label on a call", "\t.macro m\n\t.byte 1\n\t.endm\nl:\tm\n\t.byte . - l\n", "01 01"},
    {".exitm leaves blocks and loops of the body",
     "\t.macro m\n\t.byte 1\n\t.if 1\n\t.rept 2\n\t.exitm\n\t.endr\n\t.endif\n\t.byte 2\n\t.endm\n"
     "\tm\n\t.byte 3\n",
     "01 03"},
    {".exitm in skipped lines does nothing",
     "\t.macro m\n\t.if 0\n\t.exitm\n\t.endif\n\t.byte 2\n\t.endm\n\tm\n", "02"},
    {"a definition in a definition is made by the call",
     "\t.macro outer\n\t.macro inner\n\t.byte 9\n\t.endm\n\t.endm\n\touter\n\tinner\n", "09"},
    {"a definition in skipped lines is passed over",
     "\t.if 0\n\t.macro m\n\t.byte 1\n\t.endm\n\t.endif\n\t.ifndef m\n\t.byte 2\n\t.endif\n", "02"},
    {"purged and made again",
     "\t.macro m\n\t.byte 1\n\t.endm\n\t.purgem m\n\t.macro m\n\t.byte 2\n\t.endm\n\tm\n", "02"},
    {"a loop in a macro with its parameter",
     "\t.macro m n, v\n\t.rept \\n\n\t.byte \\v\n\t.endr\n\t.endm\n\tm 3, 7\n", "07 07 07"},
};

TEST_F(MacroTest, Expansions) {
  for (const BytesCase& c : kMacroBytes) CheckBytes(c);
}

const ErrorCase kMacroErrors[] = {
    {"named then positional", "\t.macro m a, b=5\n\t.endm\n\tm b=2, 1\n",
     "(4) : error: If any parameters are named then all must be"},
    {"positional then named", "\t.macro m a, b=5\n\t.endm\n\tm 1, b=2\n",
     "(4) : error: If any parameters are named then all must be"},
    {".endm outside", "\t.endm\n", "(2) : error: Not legal outside macro expansion"},
    {".exitm outside", "\t.exitm\n", "(2) : error: Not legal outside macro expansion"},
    {"missing .endm is reported at the .macro", "\t.byte 1\n\t.macro m\n\t.byte 2\n\t.byte 3\n",
     "(3) : error: Unexpected end of file search for end of macro definition"},
    {"redefinition", "\t.macro m\n\t.endm\n\t.macro m\n\t.byte 1\n\t.endm\n",
     "(4) : error: Attempt to redefine m as a macro"},
    {"repeated parameter, body passed over", "\t.macro m a, a\n\t.byte 1\n\t.endm\n\t.byte 2\n",
     "(2) : error: Parameter name a repeated"},
    {"bad name", "\t.macro 1m\n\t.endm\n", "(2) : error: Illegal name specified"},
    {"unterminated quote", "\t.macro m a\n\t.endm\n\tm \"abc\n", "(4) : error: No matching quote"},
    {"a label named like a macro", "\t.macro m\n\t.endm\nm:\n", "(4) : error: Label m multiply defined"},
};

TEST_F(MacroTest, Errors) {
  for (const ErrorCase& c : kMacroErrors) CheckError(c);
}

TEST_F(MacroTest, MessagesNameTheCalls) {
  asmtest::Result r = asmtest::Assemble(
      "\t.macro in\n"
      "\t.nosuch\n"
      "\t.endm\n"
      "\t.macro out\n"
      "\tin\n"
      "\t.endm\n"
      "\tout\n");
  EXPECT_EQ(r.status, 3);
  // The error is reported in the body, then each call from the innermost.
  const std::string in = "input.s";
  size_t at = r.messages.find(in + "(2) : error: Unrecognised opcode \".nosuch\"");
  ASSERT_NE(at, std::string::npos) << r.messages;
  size_t inner = r.messages.find("in macro called from...\n", at);
  ASSERT_NE(inner, std::string::npos) << r.messages;
  EXPECT_NE(r.messages.find(in + "(5):\n", inner), std::string::npos) << r.messages;
  EXPECT_NE(r.messages.find(in + "(7):\n", inner), std::string::npos) << r.messages;
}

using ConditionalTest = WithExtensions;

const BytesCase kConditionalBytes[] = {
    {"skipped lines, nested blocks",
     "\t.if 0\n\t.byte 0xEE\n\tadd 3,4\n\t.nosuch\n\t.if 1\n\t.byte 0xEE\n\t.endif\n\t.endif\n\t.byte 1\n",
     "01"},
    {".if 0 .else", "\t.if 0\n\t.byte 0xEE\n\t.else\n\t.byte 1\n\t.endif\n", "01"},
    {".if 1 .else .else", "\t.if 1\n\t.byte 1\n\t.else\n\t.byte 2\n\t.else\n\t.byte 3\n\t.endif\n", "01"},
    {".if 0 .else .else", "\t.if 0\n\t.byte 1\n\t.elsec\n\t.byte 2\n\t.else\n\t.byte 3\n\t.endc\n", "02"},
    {"an inner .else in a skipped block",
     "\t.if 0\n\t.if 0\n\t.else\n\t.byte 0xEE\n\t.endif\n\t.endif\n", ""},
    {"constant tests",
     "\t.ifeq 0\n\t.byte 1\n\t.endif\n\t.ifne 2\n\t.byte 2\n\t.endif\n\t.ifgt -1\n\t.byte 0xEE\n\t.endif\n"
     "\t.ifge 0\n\t.byte 3\n\t.endif\n\t.iflt -1\n\t.byte 4\n\t.endif\n\t.ifle 1\n\t.byte 0xEE\n\t.endif\n",
     "01 02 03 04"},
    {"signed 32-bit values", "\t.ifgt 0x80000000\n\t.byte 0xEE\n\t.endif\n\t.iflt 0xFFFFFFFF\n\t.byte 1\n\t.endif\n",
     "01"},
    {"strings",
     "\t.ifc 'a b','a b'\n\t.byte 1\n\t.endif\n\t.ifc ab,abc\n\t.byte 0xEE\n\t.endif\n"
     "\t.ifnc ab,abc\n\t.byte 2\n\t.endif\n\t.ifeqs ab,ab\n\t.byte 3\n\t.endif\n"
     "\t.ifnes 'x',x\n\t.byte 0xEE\n\t.endif\n",
     "01 02 03"},
    {"names",
     "d = 1\n\t.ifdef d\n\t.byte 1\n\t.endif\n\t.ifndef e\n\t.byte 2\n\t.endif\n"
     "\t.ifnotdef d\n\t.byte 0xEE\n\t.endif\n\t.ifdef e\n\t.byte 0xEE\n\t.endif\n",
     "01 02"},
    {".rept", "\t.rept 3\n\t.byte 1\n\t.endr\n\t.rep 0\n\t.byte 0xEE\n\t.endr\n\t.rept -1\n\t.byte 0xEE\n\t.endr\n",
     "01 01 01"},
    {"nested loops", "\t.rept 2\n\t.byte 1\n\t.rept 3\n\t.byte 2\n\t.endr\n\t.endr\n", "01 02 02 02 01 02 02 02"},
    {".irp", "\t.irp r, 1, 2, 3\n\t.byte \\r\n\t.endr\n", "01 02 03"},
    {".irp without values", "\t.irp r\n\t.byte 5\\r\n\t.endr\n", "05"},
    {".irp with blanks", "\t.irep r,  4 ,5\n\t.byte \\r\n\t.endr\n", "04 05"},
    {".irpc", "\t.irpc c, ab\n\t.ascii \"\\c\"\n\t.endr\n\t.irepc d, 1 2\n\t.ascii \"\\d\"\n\t.endr\n",
     "61 62 31 20 32"},
    {"a loop that leaves a block open",
     "\t.rept 3\n\t.if 1\n\t.byte 1\n\t.endr\n\t.byte 2\n\t.endif\n", "01 01 01 02"},
    {"the parameter's name means the value only inside the loop",
     "\t.irp r, 1, 2\n\t.byte \\r\n\t.endr\n\t.ascii \"\\r\"\n", "01 02 0d"},
    {"an inner loop of the same name",
     "\t.irp r, 1, 2\n\t.irp r, 5\n\t.byte \\r\n\t.endr\n\t.byte \\r\n\t.endr\n", "05 01 05 02"},
    {"a loop in a skipped block", "\t.if 0\n\t.rept 2\n\t.byte 0xEE\n\t.endr\n\t.endif\n\t.byte 1\n", "01"},
};

TEST_F(ConditionalTest, Blocks) {
  for (const BytesCase& c : kConditionalBytes) CheckBytes(c);
}

// A directive whose operand is wrong opens no block or loop (its closing
// directive would then be unexpected), so the cases end at it.
const ErrorCase kConditionalErrors[] = {
    {".endr without a loop", "\t.endr\n", "(2) : error: Unexpected .endr"},
    {".else without .if", "\t.else\n", "(2) : error: Unexpected .else"},
    {".endif without .if", "\t.endif\n", "(2) : error: Unexpected .endif"},
    {".endif in a skipped loop", "\t.rept 0\n\t.endif\n\t.endr\n",
     "(3) : error: Expecting .endr to match directive at "},
    {".endr in a skipped block", "\t.if 0\n\t.endr\n\t.endif\n",
     "(3) : error: Expecting .else or .endif to match directive at "},
    {"symbolic condition", "\t.if undefined_name\n", "(2) : error: Constant integer expression required"},
    {"a condition wider than 32 bits", "\t.if 0x100000000\n", "(2) : error: Value out of range"},
    {"bad .ifdef name", "\t.ifdef 3\n", "(2) : error: Illegal name specified"},
    {"first string", "\t.ifc 'ab,c\n", "(2) : error: First string not terminated"},
    {"second string missing", "\t.ifc abc\n", "(2) : error: Second string missing"},
    {"second string", "\t.ifc ab,'c\n", "(2) : error: Second string not terminated"},
    {".irp on a label", "l:\n\t.irp l, 1\n", "(3) : error: Symbol l is already defined"},
    {".irp without comma", "\t.irp r 1\n", "(2) : error: Expected comma after name"},
    {".rept count", "\t.rept x\n", "(2) : error: Constant integer expression required"},
};

TEST_F(ConditionalTest, Errors) {
  for (const ErrorCase& c : kConditionalErrors) CheckError(c);
}

TEST_F(ConditionalTest, MismatchNamesTheOpeningLine) {
  asmtest::Result r = asmtest::Assemble("\t.data\n\t.if 0\n\t.endr\n\t.endif\n");
  EXPECT_NE(r.messages.find("input.s(3) : error: Expecting .else or .endif to match directive at "),
            std::string::npos)
      << r.messages;
  EXPECT_NE(r.messages.find("input.s(2) but found .endr"), std::string::npos) << r.messages;
}

TEST_F(ConditionalTest, LinesAfterALoop) {
  // Each pass reads the body's lines again; the lines after the loop keep
  // their numbers.
  asmtest::Result r = asmtest::Assemble("\t.data\n\t.rept 2\n\t.byte 1\n\t.endr\n\t.nosuch\n");
  EXPECT_NE(r.messages.find("input.s(5) : error: Unrecognised opcode"), std::string::npos) << r.messages;
}

}  // namespace
