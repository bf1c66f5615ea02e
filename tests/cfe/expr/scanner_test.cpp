// The expression scanner over source text: what starts an expression,
// grouping, and deep nesting.
#include <gtest/gtest.h>

#include <string>

#include "cfe/expr/expr_fixture.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/types.h"

namespace {

class ScannerTest : public ExprFixture {};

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

}  // namespace
