// The operator stop test of the expression scanner: precedence levels,
// associativity, the comma flag and the ">" rule of template arguments.
#include <gtest/gtest.h>

#include "cfe/expr/assignment_operators.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/operand/expr_context.h"
#include "cfe/il_fixture.h"

namespace {

class ExpressionEndsAtTest : public IlFixture {
 protected:
  void TearDown() override {
    curr_expr_context = nullptr;
    IlFixture::TearDown();
  }
};

TEST_F(ExpressionEndsAtTest, LevelsAndAssociativity) {
  struct row {
    token_kind token;
    int level;
  };
  const row rows[] = {
      {tok_lbracket, 18}, {tok_lparen, 18},       {tok_arrow, 18},      {tok_minus_minus, 18},
      {tok_dot_star, 15}, {tok_percent, 14},      {tok_minus, 13},      {tok_shift_right, 12},
      {tok_less_equal, 11}, {tok_exclaim_equal, 10}, {tok_max_op, 9},   {tok_amp, 8},
      {tok_caret, 7},     {tok_bar, 6},           {tok_amp_amp, 5},     {tok_bar_bar, 4},
      {tok_question, 3},  {tok_equal, 2},         {tok_shift_left_equal, 2}, {tok_comma, 1},
      {tok_semicolon, 0}, {tok_rparen, 0},        {tok_colon, 0},
  };
  for (const row& r : rows) {
    EXPECT_EQ(operator_precedence(r.token), r.level) << token_names[r.token];
    if (r.level == 0) {
      EXPECT_TRUE(expression_ends_at(r.token, prec_whole, 0)) << token_names[r.token];
      continue;
    }
    // Below the minimum: ends; above: goes on.
    EXPECT_FALSE(expression_ends_at(r.token, r.level - 1, 0)) << token_names[r.token];
    EXPECT_TRUE(expression_ends_at(r.token, r.level + 1, 0)) << token_names[r.token];
    // At the minimum only the right-associative levels go on.
    bool right = r.level == prec_conditional || r.level == prec_assignment;
    EXPECT_EQ(expression_ends_at(r.token, r.level, 0), !right) << token_names[r.token];
  }
  // a = b = c groups to the right, a - b - c to the left; a minimum of 17
  // keeps only the postfix operators.
  EXPECT_FALSE(expression_ends_at(tok_equal, prec_assignment, 0));
  EXPECT_TRUE(expression_ends_at(tok_minus, prec_additive, 0));
  EXPECT_FALSE(expression_ends_at(tok_lbracket, prec_unary, 0));
  EXPECT_TRUE(expression_ends_at(tok_plus, prec_unary, 0));
}

TEST_F(ExpressionEndsAtTest, CommaEndsAListElement) {
  EXPECT_FALSE(expression_ends_at(tok_comma, prec_whole, 0));
  EXPECT_TRUE(expression_ends_at(tok_comma, prec_whole, sef_comma_ends));
}

TEST_F(ExpressionEndsAtTest, GreaterEndsTemplateArgumentsAtDepthZero) {
  expr_context ctx;
  push_expr_context(&ctx, eck_template_argument);
  ctx.parser.in_template_argument_list = 1;
  EXPECT_TRUE(expression_ends_at(tok_greater, prec_whole, sef_comma_ends));
  // ">>" closes two lists only from C++11 on.
  EXPECT_FALSE(expression_ends_at(tok_shift_right, prec_whole, sef_comma_ends));
  fe_settings.language_dialect = dialect_cpp;
  fe_settings.std_version = 201103;
  EXPECT_TRUE(expression_ends_at(tok_shift_right, prec_whole, sef_comma_ends));
  // Inside parentheses ">" is a comparison again.
  raise_context_paren_depth();
  EXPECT_FALSE(expression_ends_at(tok_greater, prec_whole, sef_comma_ends));
  lower_context_paren_depth();
  EXPECT_TRUE(expression_ends_at(tok_greater, prec_whole, sef_comma_ends));
  pop_expr_context();
}

TEST_F(ExpressionEndsAtTest, TokensThatStartExpressions) {
  for (token_kind k : {tok_identifier, tok_int_constant, tok_string_literal, tok_lparen,
                       tok_plus_plus, tok_amp, tok_star, tok_exclaim, tok_sizeof, tok_Generic,
                       tok_func, tok_builtin_offsetof, tok_real})
    EXPECT_TRUE(token_starts_expression(k)) << token_names[k];
  for (token_kind k : {tok_semicolon, tok_rbrace, tok_comma, tok_equal, tok_int, tok_struct})
    EXPECT_FALSE(token_starts_expression(k)) << token_names[k];
  // Type keywords start functional casts in C++ only.
  fe_settings.language_dialect = dialect_cpp;
  EXPECT_TRUE(token_starts_expression(tok_int));
}

}  // namespace
