// Template-argument substitution: dependent constants rebuilt with their
// arguments and folded.
#include "cfe/il/template_subst.h"

#include "cfe/il/il_decls.h"
#include "cfe/il_fixture.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// Builds template-dependent constants by hand, substitutes arguments for their parameters and
// checks the folded result. A parameter is a constant that holds a position; an expression over
// parameters is wrapped in another constant; the arguments form a linked list matched by position.
// Failure comes back through an error flag rather than in the result, so the tests set the flag to
// 0 before they expect it to change.
class TemplateSubst : public IlFixture {
 protected:
  // The C++ mode is set after the base set-up because that loads the type modes and would
  // overwrite it.
  void SetUp() override {
    IlFixture::SetUp();
    type_modes.cplusplus = true;
    i = get_integer_type(ik_int);
  }
  // The template parameter at a position, of a type.
  static il_constant* param(int position, il_type* type) {
    // Form 0 refers to a parameter by position, counted from 0 and stored in 16 bits.
    il_constant* c = alloc_constant(ck_template_param);
    c->type = type;
    c->template_param.form = 0;
    c->template_param.value16 = static_cast<uint16_t>(position);
    return c;
  }
  // Form 1 carries an expression tree as operand; the constant takes its type from the root of
  // that tree.
  static il_constant* over_expression(il_expr_node* e) {
    il_constant* c = alloc_constant(ck_template_param);
    c->type = e->type;
    c->template_param.form = 1;
    c->template_param.operand = e;
    return c;
  }
  static il_template_arg* nontype(il_constant* value, il_template_arg* next = nullptr) {
    il_template_arg* a = make_template_arg(tak_nontype);
    a->value = value;
    a->next = next;
    return a;
  }
  il_constant* integer(int64_t v) {
    il_constant* c = alloc_constant(ck_integer);
    set_integer_constant_value(c, target_integer_from_signed(v), ik_int);
    return c;
  }
  il_constant* substitute(il_constant* c, il_template_arg* args, int* error) {
    return substitute_template_arg_constant(c, args, nullptr, nullptr, nullptr, 0, error);
  }
  il_type* i;
};

TEST_F(TemplateSubst, ArithmeticFoldsToAConstant) {
  // N + 1 with N = 3.
  il_constant* n = param(0, i);
  // The argument at position 0 replaces N, so the tree becomes 3 + 1 and folds to the integer
  // constant 4.
  il_constant* e = over_expression(binary(eok_add, i, make_constant_node(n), int_const(1)));
  int error = 0;
  il_constant* result = substitute(e, nontype(integer(3)), &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->kind, ck_integer);
  EXPECT_EQ(result->integer_value.bits, 4u);
  // A missing argument fails.
  error = 0;
  substitute(e, nullptr, &error);
  EXPECT_EQ(error, 1);
}

TEST_F(TemplateSubst, ConditionalAndUnchangedConstants) {
  // N ? 10 : 20 with N = 0 answers the third operand.
  il_constant* n = param(0, i);
  il_expr_node* cond = make_constant_node(n);
  // The operands of an operation are chained through next, in the order condition, second, third.
  cond->next = int_const(10);
  cond->next->next = int_const(20);
  il_expr_node* q = make_expr_node(enk_operation);
  fill_operation_node(eok_question, false, i, cond, q);
  int error = 0;
  il_constant* result = substitute(over_expression(q), nontype(integer(0)), &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->integer_value.bits, 20u);
  // A constant with nothing to substitute is answered as it is.
  il_constant* plain = integer(7);
  // The same pointer comes back, not an equal copy, and a null argument list is no error when
  // nothing refers to it.
  EXPECT_EQ(substitute(plain, nullptr, &error), plain);
  // The operand here is the type int, which depends on no parameter, so this constant also comes
  // back unchanged.
  il_constant* size = alloc_constant(ck_template_param);
  size->type = get_integer_type(ik_unsigned_int);
  size->template_param.form = 6;
  size->template_param.operand = i;
  EXPECT_EQ(substitute(size, nullptr, &error), size);
}

TEST_F(TemplateSubst, NullptrParametersCompareWithNullOnly) {
  il_type* np = get_nullptr_type();
  il_constant* null_value = alloc_constant(ck_integer);
  set_null_pointer_constant(null_value, np);
  // Builds "P == other" for a parameter P of the nullptr type; only the integer on the right
  // differs between the two calls.
  auto comparison = [&](int other) {
    il_expr_node* e = binary(eok_eq, get_bool_type(), make_constant_node(param(0, np)),
                             int_const(other));
    e->operation.operand_class = tk_template_param;  // as made in the template
    return over_expression(e);
  };
  int error = 0;
  substitute(comparison(0), nontype(null_value), &error);
  EXPECT_EQ(error, 0);
  error = 0;
  substitute(comparison(1), nontype(null_value), &error);
  EXPECT_EQ(error, 1);
}

TEST_F(TemplateSubst, NonFoldableOperatorsFail) {
  il_variable* v = variable("v", i);
  // The assignment has no template parameter at all, so the error comes from the operator and not
  // from the null argument list.
  il_constant* e = over_expression(binary(eok_assign, i, var(v), int_const(1)));
  int error = 0;
  substitute(e, nullptr, &error);
  EXPECT_EQ(error, 1);
  // The answer depends on both the operator and the operand class: with a float class the shift is
  // accepted and the addition is not, while addition is accepted for a class that is still a
  // template parameter.
  EXPECT_TRUE(operator_foldable_in_rebuild(eok_shift_left, tk_float));
  EXPECT_FALSE(operator_foldable_in_rebuild(eok_add, tk_float));
  EXPECT_TRUE(operator_foldable_in_rebuild(eok_add, tk_template_param));
  EXPECT_TRUE(type_not_integral_constant_kind(get_float_type(fk_double)));
  EXPECT_FALSE(type_not_integral_constant_kind(get_nullptr_type()));
}

}  // namespace
