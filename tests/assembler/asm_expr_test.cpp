// Expressions: parsing, folding, narrowing, relocatable folds, the range
// checks and 128-bit arithmetic.
#include <gtest/gtest.h>

#include "assembler/asm_int128.h"
#include "tests/assembler/asm_test_util.h"

namespace {

using namespace daro;
using asmtest::ParseExpression;

struct ConstCase {
  const char* text;
  uint32_t type;
  long long value;   // the integer read as signed in its width
};

// Precedence and folding of constants: shifts bind tightest, then & | ^,
// then * /, then + -, then comparisons.
const ConstCase kConstCases[] = {
    {"1+2*3", kVal32, 7},
    {"2*3&1", kVal32, 2},
    {"-1+2", kVal32, 1},
    {"1 << 2 + 1", kVal32, 5},
    {"8 | 1 * 2", kVal32, 18},
    {"(2 + 3) * 4", kVal32, 20},
    {"0x7FFFFFFF + 1", kVal32, -2147483648LL},
    {"2147483647 + 1", kVal32, -2147483648LL},
    {"0x80000000", kVal32, -2147483648LL},
    {"0xFFFFFFFF", kVal32, -1},
    {"0x0FFFFFFFF", kVal32, -1},
    {"2147483648", kVal64, 2147483648LL},
    {"4294967295", kVal64, 4294967295LL},
    {"0x100000000", kVal64, 0x100000000LL},
    {"18446744073709551615", kVal32, -1},   // the low 64 bits decide the 32-bit test
    {"0b101", kVal32, 5},
    {"^101", kVal32, 5},
    {"'ab'", kVal32, 0x6162},
    {"'a''b'", kVal32, 0x612762},
    {"\"A\"", kVal32, 65},
    {"'\\n'", kVal32, 10},
    {"^hi(0x18000)", kVal32, 2},
    {"^lo(0x18000)", kVal32, 0x8000},
    {"^lo(0x8000)", kVal32, 32768},
    {"^lo(0x18000 + 0x100000000 - 0x100000000)", kVal32, -32768},
    {"^hi(0x12348000)", kVal32, 0x1235},
    {"5 / 2", kVal32, 2},
    {"-5 / 2", kVal32, -2},
    // A left shift past the operand's width widens the value instead of
    // taking the count modulo the width (1 << 33 is 2^33, not 2).
    {"1 << 33", kVal64, 0x200000000LL},
    {"1 << 31", kVal32, INT32_MIN},
    {"-8 >> 1", kVal32, -4},
    {"-8 >> 40", kVal32, -1},
    {"(0x100000000 - 0x100000000 + 1) << 63", kVal64, INT64_MIN},
    {"(0x100000000 - 0x100000000 - 1) >> 70", kVal64, -1},
    {"~0", kVal32, -1},
    {"!0", kVal32, 1},
    {"!7", kVal32, 0},
    {"3 = 3", kVal32, 1},
    {"3 == 4", kVal32, 0},
    {"3 <> 4", kVal32, 1},
    {"3 != 3", kVal32, 0},
    {"-1 < 0", kVal32, 1},
    {"0xFFFFFFFF < 0", kVal32, 1},
    {"4294967295 < 0", kVal32, 0},
    {"2 <= 2", kVal32, 1},
    {"2 >= 3", kVal32, 0},
    {"+5", kVal32, 5},
    {"100000000 * 100", kVal32, 1410065408},
    {"0x1000000000 * 16", kVal64, 0x10000000000LL},
};

TEST(ExpressionTest, ConstantFolding) {
  for (const ConstCase& c : kConstCases) {
    SCOPED_TRACE(c.text);
    asmtest::Parsed p = ParseExpression(c.text);
    ASSERT_EQ(p.status, 0) << p.messages;
    ASSERT_EQ(p.value.kind, EXP_CONST);
    EXPECT_EQ(p.value.value.type, c.type);
    long long v = c.type == kVal32 ? int32_t(p.value.value.lo) : int64_t(p.value.value.lo);
    EXPECT_EQ(v, c.value);
  }
}

TEST(ExpressionTest, WideAndFloatingConstants) {
  asmtest::Parsed p = ParseExpression("0x1_2_3_4");
  ASSERT_EQ(p.status, 0);
  EXPECT_EQ(p.value.value.type, kVal128);
  EXPECT_EQ(p.value.value.hi, 0x0000000100000002ull);
  EXPECT_EQ(p.value.value.lo, 0x0000000300000004ull);

  p = ParseExpression("0x123456789abcdef0123456789abcdef");
  EXPECT_EQ(p.value.value.type, kVal128);
  EXPECT_EQ(p.value.value.hi, 0x0123456789abcdefull);

  for (auto [text, value] : std::initializer_list<std::pair<const char*, double>>{
           {"1.5", 1.5}, {"0f1.5", 1.5}, {"0d-2.5e1", -25.0}, {"1e3", 1000.0}, {"2.5 * 2", 5.0},
           {"1 + 0.5", 1.5}, {"-0.25", -0.25}}) {
    SCOPED_TRACE(text);
    p = ParseExpression(text);
    ASSERT_EQ(p.status, 0) << p.messages;
    EXPECT_EQ(p.value.value.type, kValDouble);
    EXPECT_DOUBLE_EQ(p.value.value.d, value);
  }
  // A 128-bit constant converts to double with its full weight.
  p = ParseExpression("0x1_0_0_0 + 0.0");
  EXPECT_DOUBLE_EQ(p.value.value.d, 79228162514264337593543950336.0);
  p = ParseExpression("18446744073709551616 + 0.0");
  EXPECT_DOUBLE_EQ(p.value.value.d, 1.8446744073709552e19);
}

TEST(ExpressionTest, Errors) {
  const std::pair<const char*, const char*> kCases[] = {
      {"x+", "Unexpected end of line in expression"},
      {"(1", "Missing / misplaced ')' in expression"},
      {"^hi(1", "Missing / misplaced ')' in expression"},
      {"0x", "Error in hex constant"},
      {"0x1_2_3", "Error in hex constant"},
      {"0x1_2_3_4_5", "Error in hex constant"},
      {"0B2", "Error in binary constant"},
      {"5 / 0", "Division by zero"},
      {"5 / 0.0", "Division by zero"},
      {"1.5 & 1", "Cannot perform bitwise operation on a floating point value"},
      {"~1.5", "Cannot perform bitwise operation on a floating point value"},
      {"1 << 1.0", "Shift count must be an integer"},
      {"1.0 << 1", "Can only shift integer values"},
      {"^hi(1.5)", "Cannot perform operation on a floating point value"},
      {"?", "Syntax error in expression"},
  };
  for (auto [text, message] : kCases) {
    SCOPED_TRACE(text);
    asmtest::Parsed p = ParseExpression(text);
    EXPECT_EQ(p.status, 3);
    EXPECT_NE(p.messages.find(message), std::string::npos) << p.messages;
  }
}

TEST(ExpressionTest, PoolExhaustion) {
  std::string text = "x";
  for (int i = 0; i < 1100; ++i) text += "+x";
  asmtest::Parsed p = ParseExpression(text);
  EXPECT_EQ(p.status, 3);
  EXPECT_NE(p.messages.find("Expression too complex"), std::string::npos);
}

TEST(ExpressionTest, NestingLimit) {
  // Parentheses and unary operators make no nodes of their own, so their
  // depth has a limit of its own; up to it the parser's recursion fits the
  // test's ordinary stack. Each level below the outermost operand counts.
  auto nested = [](int levels, const std::string& open, const std::string& close) {
    std::string text = "\t.data\n\t.long ";
    for (int i = 0; i < levels; ++i) text += open;
    text += "5";
    for (int i = 0; i < levels; ++i) text += close;
    return text + "\n";
  };
  for (const auto& [open, close] : {std::pair<std::string, std::string>{"(", ")"}, {"-(", ")"}, {"~", ""}}) {
    int per_level = open.size() == 2 ? 2 : 1;
    int levels = (kExpMaxNesting - 1) / per_level;
    asmtest::Result r = asmtest::Assemble(nested(levels, open, close));
    EXPECT_EQ(r.status, 0) << open << r.messages.substr(0, 200);
    r = asmtest::Assemble(nested(levels + 1, open, close));
    EXPECT_EQ(r.status, 3) << open;
    EXPECT_NE(r.messages.find("(2) : error: Expression too complex"), std::string::npos) << open;
  }
}

TEST(ExpressionTest, RelocatableFolds) {
  const char* setup =
      "\t.data\n"
      "..a:\t.long 0\n"
      "b:\t.long 0\n"
      "\t.text\n"
      "c:\t.long 0\n";
  // Differences of labels in one section fold, also for labels not marked
  // local; a label minus the location counter folds only for a local label.
  asmtest::Parsed p = ParseExpression("b - ..a", setup);
  ASSERT_EQ(p.value.kind, EXP_CONST);
  EXPECT_EQ(int32_t(p.value.value.lo), 4);
  p = ParseExpression("c - .", setup);   // the location is in .text
  EXPECT_EQ(p.value.kind, EXP_SUB);
  p = ParseExpression(". - c", setup);
  ASSERT_EQ(p.value.kind, EXP_CONST);
  EXPECT_EQ(int32_t(p.value.value.lo), 4);
  p = ParseExpression("b - c", setup);   // different sections
  EXPECT_EQ(p.value.kind, EXP_SUB);
  // Constants move into one term.
  p = ParseExpression("x + 4 + 8 - 2", setup);
  EXPECT_EQ(asmtest::Format(p.value), "(x+10)");
  // c + (A - k) is not a form that moves the constant; (k + A) + c is.
  p = ParseExpression("4 + (x - 1) + 1", setup);
  EXPECT_EQ(asmtest::Format(p.value), "(5+(x-1))");
  p = ParseExpression("x * 1", setup);
  EXPECT_EQ(asmtest::Format(p.value), "x");
  p = ParseExpression("x * 0", setup);
  EXPECT_EQ(asmtest::Format(p.value), "0");
  p = ParseExpression(". + 4 - 4", setup);
  EXPECT_EQ(asmtest::Format(p.value), ".text+4");
}

TEST(ExpressionTest, NamesResolveByKind) {
  const char* setup =
      "\t.set k, 5\n"
      "\t.set e, k * 2\n"
      "\t.set q, 0x100000000\n"
      "\t.set sym, undefined + 2\n";
  asmtest::Parsed p = ParseExpression("e + q", setup);
  ASSERT_EQ(p.value.kind, EXP_CONST);
  EXPECT_EQ(p.value.value.type, kVal64);
  EXPECT_EQ(int64_t(p.value.value.lo), 0x10000000aLL);
  p = ParseExpression("sym - 2", setup);
  EXPECT_EQ(asmtest::Format(p.value), "(undefined+0)");
}

TEST(ExpressionTest, SelfReferenceStopsAndLaterStatementsWork) {
  asmtest::Result r = asmtest::Assemble(
      "\tx = y + 1\n"
      "\ty = x + 1\n"
      "\t.long x\n"
      "\t.set z, 3\n"
      "\t.long z\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.messages.find("Expression is self-referencing. In infinite loop."), std::string::npos);
  EXPECT_NE(r.messages.find("(3) : error"), std::string::npos) << r.messages;
  // The error was reported once; the statement after it assembled.
  EXPECT_EQ(daro::AsmErrorCount(), 1);
}

TEST(ExpressionTest, StoredExpressionsAreNotRewritten) {
  // A symbol's stored expression keeps its form when a tree that reaches it
  // is folded.
  asmtest::Result r = asmtest::Assemble(
      "\t.set s, u + 4\n"
      "\t.long s + 1\n"
      "\t.long s - 4\n"
      "\t.long s\n");
  // An equate that stays a sum cannot be written as a symbol.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.messages.find("(4) : error: Failed to evaluate \"s\""), std::string::npos) << r.messages;
  daro::NameEntry* s = asmtest::Entry("s");
  ASSERT_EQ(s->kind, daro::kNameExpression);
  EXPECT_EQ(asmtest::Format(*s->expr), "(u+4)");
}

TEST(ExpressionTest, RangeChecks) {
  struct Case {
    const char* text;
    bool u8, s8, either8, s16, either16, u32, s32, either32;
  };
  const Case kCases[] = {
      {"255", true, false, true, true, true, true, true, true},
      {"-1", false, true, true, true, true, false, true, true},
      {"-129", false, false, false, true, true, false, true, true},
      {"65535", false, false, false, false, true, true, true, true},
      {"0xFFFFFFFF", false, true, true, true, true, false, true, true},
      {"4294967295", false, false, false, false, false, true, false, true},
      {"2.9", true, true, true, true, true, true, true, true},
      {"0x100000000", false, false, false, false, false, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    asmtest::Parsed p = ParseExpression(c.text);
    ASSERT_EQ(p.status, 0);
    const AsmExpr* e = &p.value;
    EXPECT_EQ(ExpFitsU8(e, nullptr), c.u8);
    EXPECT_EQ(ExpFitsS8(e, nullptr), c.s8);
    EXPECT_EQ(ExpFitsEither8(e, nullptr), c.either8);
    EXPECT_EQ(ExpFitsS16(e, nullptr), c.s16);
    EXPECT_EQ(ExpFitsEither16(e, nullptr), c.either16);
    EXPECT_EQ(ExpFitsU32(e, nullptr), c.u32);
    EXPECT_EQ(ExpFitsS32(e, nullptr), c.s32);
    EXPECT_EQ(ExpGetInteger(e, nullptr), c.either32);
  }
  asmtest::Parsed p = ParseExpression("2.9");
  int32_t v;
  ASSERT_TRUE(ExpFitsS8(&p.value, &v));
  EXPECT_EQ(v, 2);   // truncated toward zero
}

TEST(Int128Test, Arithmetic) {
  Int128 min = Int128FromNative(__int128(1) << 127);
  Int128 minus_one = Int128FromInt32(-1);
  bool zero = false;
  // The smallest value divided by -1 wraps; the remainder is 0.
  EXPECT_TRUE(Int128Equal(Int128Div(min, minus_one, &zero), min));
  EXPECT_TRUE(Int128Equal(Int128Rem(min, minus_one, &zero), Int128FromInt32(0)));
  EXPECT_FALSE(zero);
  Int128Div(min, Int128FromInt32(0), &zero);
  EXPECT_TRUE(zero);
  EXPECT_EQ(Int128ToNative(Int128Div(Int128FromInt32(-7), Int128FromInt32(2), nullptr)), -3);
  EXPECT_EQ(Int128ToNative(Int128Rem(Int128FromInt32(-7), Int128FromInt32(2), nullptr)), -1);
  Int128 a = Int128FromInt64(0x123456789abcdefLL);
  EXPECT_EQ(Int128ToNative(Int128Mul(a, a)), __int128(0x123456789abcdefLL) * 0x123456789abcdefLL);
  EXPECT_TRUE(Int128Less(minus_one, Int128FromInt32(0)));
  EXPECT_EQ(Int128ToNative(Int128Shr(minus_one, 120)), 0xFF);   // logical
  EXPECT_TRUE(Int128Equal(Int128Shl(a, 128), Int128FromInt32(0)));
  EXPECT_EQ(Int128ToNative(Int128FromDouble(-3.0e20)), -__int128(300000000000000000ll) * 1000);
  EXPECT_EQ(Int128FromUint32(0xFFFFFFFFu).w[3], 0xFFFFFFFFu);
  EXPECT_EQ(Int128FromUint32(0xFFFFFFFFu).w[2], 0u);
}

}  // namespace
