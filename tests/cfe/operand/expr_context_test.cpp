// Expression contexts: the settings each kind starts with and inherits, and
// the holding back of diagnostics in tentative contexts.
#include <gtest/gtest.h>

#include "cfe/diag/diag_issue.h"
#include "cfe/operand_fixture.h"

namespace {

class ExprContextTest : public OperandFixture {};

// One expected set of context settings. cpp11 chooses the language mode before the push; the int
// members are compared with the context's fields of like meaning.
struct kind_row {
  expr_context_kind kind;
  bool cpp11;
  int strict_constant, fold, track, evaluated, unevaluated;
};

TEST_F(ExprContextTest, KindsSetTheirSettings) {
  const kind_row rows[] = {
      {eck_pp_expression, false, 1, 1, 1, 1, 0},
      {eck_integral_constant, false, 1, 1, 1, 1, 0},
      {eck_template_argument, false, 1, 1, 1, 1, 0},
      {eck_constant_expression, false, 1, 1, 1, 1, 0},
      {eck_evaluated, false, 0, 0, 1, 1, 0},
      {eck_unevaluated, false, 0, 0, 0, 0, 1},
      // Under the C++11 constant-expression rules kinds 1 and 3 are not
      // strict; 0 and 2 always are.
      {eck_pp_expression, true, 1, 1, 1, 1, 0},
      {eck_integral_constant, true, 0, 1, 1, 1, 0},
      {eck_template_argument, true, 1, 1, 1, 1, 0},
      {eck_constant_expression, true, 0, 1, 1, 1, 0},
  };
  for (const kind_row& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << int(r.kind) << (r.cpp11 ? " C++11" : ""));
    // Nothing in the loop switches back to C, so the C++11 rows have to stay after the C rows. A C
    // row placed below them would run under the C++11 rules.
    if (r.cpp11) use_cplusplus(201103);
    expr_context ctx;
    push_expr_context(&ctx, r.kind);
    // The context on top is the caller's own object, not a copy, and popping the sole context
    // leaves the pointer null.
    EXPECT_EQ(curr_expr_context, &ctx);
    EXPECT_EQ(ctx.strict_constant, r.strict_constant);
    EXPECT_EQ(ctx.fold, r.fold);
    EXPECT_EQ(ctx.track_constness, r.track);
    EXPECT_EQ(ctx.potentially_evaluated, r.evaluated);
    EXPECT_EQ(ctx.unevaluated, r.unevaluated);
    pop_expr_context();
    EXPECT_EQ(curr_expr_context, nullptr);
  }
}

TEST_F(ExprContextTest, EvaluatedInsideUnevaluatedInheritsNotEvaluated) {
  expr_context outer, inner;
  push_expr_context(&outer, eck_unevaluated);
  // Inheritance happens at the push, so tentative has to be set on outer before inner is pushed.
  outer.tentative = 1;
  push_expr_context(&inner, eck_evaluated);
  // An evaluated context on its own would have 1 in both settings; the unevaluated one around it
  // brings them down to 0.
  EXPECT_EQ(inner.track_constness, 0);
  EXPECT_EQ(inner.potentially_evaluated, 0);
  EXPECT_EQ(inner.tentative, 1);
  pop_expr_context();
  pop_expr_context();
}

TEST_F(ExprContextTest, SuppressedErrorsFailTheContextAndClimbOnlyIntoTentativeOnes) {
  source_position pos{0, 0};
  // No context: the message is issued.
  expr_error_at(28, &pos);
  EXPECT_NE(output().find("expression must have a constant value"), std::string::npos);

  // The inner context fails in both rounds. With a plain outer context the failure ends there;
  // with a tentative one it is handed on, so outer.failed is 0 and then 1.
  for (bool outer_tentative : {false, true}) {
    expr_context outer, inner;
    push_expr_context(&outer, eck_evaluated);
    outer.tentative = outer_tentative;
    push_expr_context(&inner, eck_evaluated);
    inner.suppress_diagnostics = 1;
    expr_error_at(28, &pos);
    EXPECT_EQ(output(), "");
    EXPECT_EQ(inner.failed, 1);
    pop_expr_context();
    // The failure is looked for after the inner pop and before the outer one, while outer is still
    // the live context.
    EXPECT_EQ(outer.failed, outer_tentative ? 1 : 0);
    pop_expr_context();
  }
}

TEST_F(ExprContextTest, SuppressedWarningsFailOnlyWhenRaisedToErrors) {
  source_position pos{0, 0};
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  ctx.suppress_diagnostics = 1;
  expr_warning_at(237, &pos);
  EXPECT_EQ(ctx.failed, 0);
  // Message 237 is first a plain warning, which suppression swallows without trace. Raised to an
  // error, the same call marks the context failed, and still prints nothing.
  set_message_severity(ds_error, 237, 0);
  expr_warning_at(237, &pos);
  EXPECT_EQ(ctx.failed, 1);
  EXPECT_EQ(output(), "");
  pop_expr_context();
}

TEST_F(ExprContextTest, FailureLinkIsSetWhenTheContextFailed) {
  uint8_t link = 0;
  expr_context ctx;
  // The caller's byte stays 0 after a context without failure, and is 1 once a failed context has
  // been popped. It is read after the pop in both cases.
  push_expr_context_with_link(&ctx, eck_evaluated, &link);
  pop_expr_context();
  EXPECT_EQ(link, 0);
  push_expr_context_with_link(&ctx, eck_evaluated, &link);
  ctx.suppress_diagnostics = 1;
  source_position pos{0, 0};
  expr_error_at(28, &pos);
  pop_expr_context();
  EXPECT_EQ(link, 1);
}

}  // namespace
