// The expression scanner over source text: what starts an expression,
// grouping, and deep nesting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cfe/expr/expr_fixture.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/types.h"

namespace {

class ScannerTest : public ExprFixture {};
int chain_length = std::getenv("CHAIN") ? std::atoi(std::getenv("CHAIN")) : 100000;

TEST_F(ScannerTest, TokenThatStartsNoExpressionIsLeftInPlace) {
  operand o = scan(")");
  EXPECT_EQ(o.kind, ok_error);
  EXPECT_EQ(left_over, tok_rparen);
  EXPECT_TRUE(reported(29));
}

TEST_F(ScannerTest, UndeclaredIdentifierNotCalledIsErrorTwenty) {
  operand o = scan("nothing + 1");
  EXPECT_EQ(o.kind, ok_error);
  std::string out = output();
  EXPECT_NE(out.find("20:"), std::string::npos) << out;
  EXPECT_NE(out.find("\"nothing\""), std::string::npos) << out;
}

// A left-deep chain is extended by the operator loop, not by recursion.
TEST_F(ScannerTest, HundredThousandOperandLeftDeepChain) {
  variable("x", get_integer_type(ik_int));
  std::string text = "x";
  for (int i = 1; i < chain_length; ++i) text += i % 2 ? "+x" : "-x";
  operand o = scan(text);
  EXPECT_EQ(o.kind, ok_expression);
  EXPECT_EQ(left_over, tok_end_of_source);
  EXPECT_EQ(output(), "");
}

// The discarded left operand of a comma warns (175) when it has no effect;
// stepping through inner commas, an effect anywhere on the left keeps it
// quiet.
TEST_F(ScannerTest, CommaLeftOperandsWithoutEffectWarn) {
  struct row {
    const char* text;
    size_t warnings;
  };
  const row rows[] = {
      {"x, x = 1", 1}, {"x, x, x = 1", 2}, {"x = 1, x, x = 2, x", 0}, {"x++, x", 0},
  };
  variable("x", get_integer_type(ik_int));
  for (const row& r : rows) {
    operand o = scan(r.text);
    EXPECT_EQ(o.kind, ok_expression) << r.text;
    std::string out = output();
    size_t count = 0;
    for (size_t at = out.find(" 175:"); at != std::string::npos; at = out.find(" 175:", at + 1)) ++count;
    EXPECT_EQ(count, r.warnings) << r.text << "\n" << out;
  }
}

TEST_F(ScannerTest, TenThousandParenthesesAroundAConstant) {
  std::string text(10000, '(');
  text += "7";
  text += std::string(10000, ')');
  operand o = scan_deep(text);
  EXPECT_EQ(o.kind, ok_constant);
  EXPECT_EQ(left_over, tok_end_of_source);
  EXPECT_EQ(output(), "");
}

TEST_F(ScannerTest, TenThousandNestedConditionals) {
  variable("x", get_integer_type(ik_int));
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "x ? x : ";
  text += "x";
  operand o = scan_deep(text);
  EXPECT_EQ(o.kind, ok_expression);
  EXPECT_EQ(left_over, tok_end_of_source);
  EXPECT_EQ(output(), "");
}

}  // namespace
