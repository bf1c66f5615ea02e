// Building operations and conditionals: folding where both operands are
// constants (keeping the expression where the context needs it), nodes
// otherwise, error 28 where a constant is required, and the conditional
// operator with a known condition.
#include <gtest/gtest.h>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/conditions.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/variable_values.h"
#include "cfe/operand_fixture.h"

namespace {

// int_variable runs the operand conversions as well as making the operand, so its result depends
// on the expression context on top at that moment. Under eck_evaluated it gives a usable value;
// under eck_integral_constant it already reports an error and leaves ok_error. Push the wanted
// context before calling it.
class BuildOperationTest : public OperandFixture {
 protected:
  il_type* int_type() { return get_integer_type(ik_int); }
  void int_variable(operand* o) {
    il_variable* v = make_variable(sc_auto);
    v->type = int_type();
    source_position pos{3, 1};
    make_variable_operand(v, &pos, o, nullptr);
    apply_operand_conversions(o, 0);
  }
};

TEST_F(BuildOperationTest, ConstantsFoldAndKeepTheirExpressionWhereNeeded) {
  struct row {
    expr_context_kind kind;
    bool form_kept;
  } rows[] = {{eck_evaluated, true}, {eck_integral_constant, true}, {eck_pp_expression, false}};
  // A folded constant can carry the expression it came from in origin_expression. The rows fold
  // the same 3 * 4 under three context kinds; the first two keep the multiply node and the
  // preprocessor kind leaves the pointer null.
  for (const row& r : rows) {
    expr_context ctx;
    push_expr_context(&ctx, r.kind);
    operand l, rr, out;
    make_int_constant_operand(&l, 3);
    make_int_constant_operand(&rr, 4);
    source_position pos{1, 1};
    // The operand named rr is passed before the one named l. Since 3 * 4 and 4 * 3 both give 12,
    // the order does not show in the result.
    build_binary_operation(&rr, &l, eok_multiply, int_type(), false, &out, &pos, nullptr);
    ASSERT_EQ(out.kind, ok_constant);
    EXPECT_EQ(out.constant.integer_value.bits, 12u);
    EXPECT_EQ(out.type, int_type());
    il_expr_node* form = out.constant.origin_expression;
    EXPECT_EQ(form != nullptr, r.form_kept);
    // The eck_pp_expression row leaves form null, so the node may be looked at only under this
    // check.
    if (form) {
      EXPECT_TRUE(is_operation(form, eok_multiply));
    }
    // The pushed context is the local ctx itself, so it has to be popped before the loop body ends
    // and ctx goes out of scope.
    pop_expr_context();
  }
}

TEST_F(BuildOperationTest, NonConstantOperandsBuildANodeOrError28WhereAConstantIsRequired) {
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  operand x, one, out;
  int_variable(&x);
  make_int_constant_operand(&one, 1);
  source_position pos{1, 1};
  // One variable operand is enough to stop the fold: x + 1 has no known value, so the result is a
  // prvalue expression holding an eok_add node, with no message.
  build_binary_operation(&one, &x, eok_add, int_type(), false, &out, &pos, nullptr);
  ASSERT_EQ(out.kind, ok_expression);
  EXPECT_TRUE(is_operation(out.node, eok_add));
  EXPECT_EQ(out.category, vc_prvalue);
  EXPECT_EQ(output(), "");
  pop_expr_context();

  // The same ctx object serves again, which works because the first push was popped before.
  push_expr_context(&ctx, eck_integral_constant);
  int_variable(&x);  // error 28 already: a variable's value in a constant expression
  EXPECT_EQ(x.kind, ok_error);
  EXPECT_NE(output().find("expression must have a constant value"), std::string::npos);
  pop_expr_context();
}

TEST_F(BuildOperationTest, CastsOfConstantsFoldAndKeepTheCastForm) {
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  operand o;
  make_int_constant_operand(&o, 300);
  // An unsigned char holds 300 modulo 256, so the folded value is 300 - 256 = 44. The cast node
  // stays reachable through origin_expression.
  cast_operand_to_type(get_integer_type(ik_unsigned_char), &o, nullptr, true, true, true, true,
                       0);
  ASSERT_EQ(o.kind, ok_constant);
  EXPECT_EQ(o.constant.integer_value.bits, 44u);
  ASSERT_NE(o.constant.origin_expression, nullptr);
  EXPECT_TRUE(is_operation(o.constant.origin_expression, eok_cast));
  pop_expr_context();
}

class ConditionalTest : public BuildOperationTest {};

TEST_F(ConditionalTest, AKnownConditionChoosesAnArm) {
  expr_context ctx;
  push_expr_context(&ctx, eck_integral_constant);
  operand c, s, t, out;
  make_int_constant_operand(&c, 1);
  make_int_constant_operand(&s, 2);
  make_int_constant_operand(&t, 3);
  source_position pos{1, 1};
  // Condition 1 is nonzero, so the second operand, 2, is the value rather than 3. The constant
  // still remembers the whole conditional as its origin, an eok_question node.
  build_conditional(&c, &s, &t, int_type(), false, false, false, 0, &pos, &out);
  ASSERT_EQ(out.kind, ok_constant);
  EXPECT_EQ(out.constant.integer_value.bits, 2u);
  ASSERT_NE(out.constant.origin_expression, nullptr);
  EXPECT_TRUE(is_operation(out.constant.origin_expression, eok_question));
  pop_expr_context();
}

TEST_F(ConditionalTest, ArmsOfDifferentTypesAreNotFolded) {
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  operand c, s, t, out;
  make_int_constant_operand(&c, 1);
  make_int_constant_operand(&s, 2);
  make_int_constant_operand(&t, 3);
  // Casting the third operand to long makes the arms int and long. Although the condition is the
  // constant 1, the result is then an eok_question node and not the constant 2.
  cast_operand_to_type(get_integer_type(ik_long), &t, nullptr, true, true, true, true, 0);
  source_position pos{1, 1};
  build_conditional(&c, &s, &t, int_type(), false, false, false, 0, &pos, &out);
  ASSERT_EQ(out.kind, ok_expression);
  EXPECT_TRUE(is_operation(out.node, eok_question));
  pop_expr_context();
}

TEST_F(ConditionalTest, AnUnknownConditionInAConstantExpressionIs260) {
  expr_context outer;
  push_expr_context(&outer, eck_evaluated);
  operand c, s, t, out;
  // The condition is built while the evaluated context is on top. Built under the constant context
  // it would turn into an error operand by itself, and build_conditional would never meet an
  // unknown condition.
  int_variable(&c);
  expr_context ctx;
  push_expr_context(&ctx, eck_integral_constant);
  make_int_constant_operand(&s, 2);
  make_int_constant_operand(&t, 3);
  source_position pos{1, 1};
  build_conditional(&c, &s, &t, int_type(), false, false, false, 0, &pos, &out);
  EXPECT_EQ(out.kind, ok_error);
  EXPECT_NE(output().find("constant value is not known"), std::string::npos);
  // Two contexts are on the stack here, the constant one inside the evaluated one, so two pops are
  // needed.
  pop_expr_context();
  pop_expr_context();
}

}  // namespace

namespace {

class ConditionOperandTest : public BuildOperationTest {
 protected:
  // x = value, as the parser builds it.
  void assignment(operand* out, bool constant_value, bool parenthesized) {
    // x is left without operand conversions because the target of an assignment must stay an
    // lvalue, while a variable used as the value goes through them in int_variable.
    operand x, value;
    il_variable* v = make_variable(sc_auto);
    v->type = int_type();
    source_position pos{3, 1};
    make_variable_operand(v, &pos, &x, nullptr);
    if (constant_value)
      make_int_constant_operand(&value, 0);
    else
      int_variable(&value);
    make_binary_operation_operand(eok_assign, int_type(), &x, &value, false, out);
    // Parentheses are just a flag on the finished operand; no node stands for them.
    if (parenthesized) out->flags2 |= of2_parenthesized;
  }
};

TEST_F(ConditionOperandTest, AnAssignedConstantInAConditionWarnsUnlessParenthesized) {
  // The warning needs both a constant value and no parentheses: x = 0 warns, (x = 0) does not, and
  // x = y does not either.
  struct row {
    bool constant_value, parenthesized, warned;
  } rows[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const row& r : rows) {
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    operand o;
    assignment(&o, r.constant_value, r.parenthesized);
    // Reading the output empties it, so text from building the assignment cannot be mistaken for
    // the warning looked for below.
    output();
    // The result is 1 in the warned row too: the warning does not make the condition unusable.
    EXPECT_EQ(convert_condition_operand(&o), 1);
    std::string out = output();
    EXPECT_EQ(out.find("use of \"=\" where \"==\" may have been intended") != std::string::npos,
              r.warned)
        << out;
    pop_expr_context();
  }
}

TEST_F(ConditionOperandTest, AStructureIsNoCondition) {
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  il_variable* v = make_variable(sc_auto);
  v->type = make_type(tk_struct);
  operand o;
  source_position pos{3, 1};
  make_variable_operand(v, &pos, &o, nullptr);
  o.category = vc_prvalue;  // as a value, without the lvalue step
  // A refused condition shows in three ways: the result is 0, the operand becomes an error
  // operand, and a message is issued.
  EXPECT_EQ(convert_condition_operand(&o), 0);
  EXPECT_EQ(o.kind, ok_error);
  EXPECT_NE(output().find("expression must have"), std::string::npos);
  pop_expr_context();
}

}  // namespace
