// Expression-node makers: operand classes, value categories, discarded
// values, address and indirection folding, member access and the
// statements made from expressions.
#include "cfe/il/expr_nodes.h"

#include <cstring>

#include "cfe/il_fixture.h"
#include "cfe/lower/lowering.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// Small trees are built from two variables, handed to the node makers, and checked for operator,
// type, flags and node identity. Comparing node pointers shows whether a maker returned an
// existing node or wrapped it in a new one. Makers also write to the nodes they receive, for
// example to mark a value unused, so most checks build new leaves with var and rvar. The folding
// test switches the global lowering_in_progress on and must switch it off again.
class ExprNodes : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    i = get_integer_type(ik_int);
    d = get_float_type(fk_double);
    p = make_pointer_type(i);
    a = variable("a", i);
    ptr = variable("p", p);
  }
  // i is int, d is double and p is pointer to int; a has type i and ptr has type p.
  il_type *i, *d, *p;
  il_variable *a, *ptr;
};

TEST_F(ExprNodes, OperandClassTable) {
  il_type* imaginary = get_imaginary_type(fk_double);
  il_type* s = make_type(tk_struct);
  // expected is the class the operation works in, not the class of its result: the product of two
  // imaginary values is real, yet its row expects tk_imaginary. An error operand decides the class
  // whatever the other one is.
  struct Case {
    int op;
    il_type* left;
    il_type* right;
    type_kind expected;
  } binary_cases[] = {
      {eok_eq, p, i, tk_pointer},              // pointer against a null pointer constant
      {eok_multiply, imaginary, imaginary, tk_imaginary},
      {eok_add, imaginary, imaginary, tk_float},
      {eok_divide, d, imaginary, tk_imaginary},
      {eok_fj_add, d, imaginary, tk_complex},
      {eok_land, d, p, tk_integer},
      {eok_comma, i, i, tk_unknown},
      {eok_lt, get_error_type(), i, tk_error},
      // Pairs no well-formed operation reaches still get a type kind.
      {eok_add, i, d, tk_float},
      {eok_add, i, get_complex_type(fk_float), tk_complex},
      {eok_eq, s, i, tk_integer},
      {eok_eq, s, make_type(tk_union), tk_unknown},
  };
  for (const Case& c : binary_cases)
    EXPECT_EQ(binary_operation_class(c.left, c.right, c.op), c.expected)
        << operator_kind_texts[c.op];

  // Through operation nodes.
  EXPECT_EQ(binary(eok_eq, i, rvar(ptr), int_const(0))->operation.operand_class, tk_pointer);
  EXPECT_EQ(binary(eok_add, i, rvar(a), int_const(1))->operation.operand_class, tk_integer);
  // int to double crosses type kinds and has no single class, whereas int to long below stays
  // within the integers.
  EXPECT_EQ(make_cast_node(rvar(a), d)->operation.operand_class, tk_unknown);
  EXPECT_EQ(make_cast_node(rvar(a), get_integer_type(ik_long))->operation.operand_class,
            tk_integer);
  // The element is an int, but the class follows the pointer operand.
  EXPECT_EQ(binary(eok_subscript, i, rvar(ptr), int_const(0))->operation.operand_class,
            tk_pointer);
  il_type* c = get_integer_type(ik_char);
  il_variable* small = variable("c", c);
  // Shifting assignments compute in the promoted left type.
  il_expr_node* shift = binary(eok_shift_left_assign, c, var(small), int_const(1));
  EXPECT_EQ(shift->operation.operand_class, tk_integer);
  // char and int are both integer types, so the class above cannot show the promotion; comparing
  // with the exact type i does.
  EXPECT_EQ(compound_assignment_class_type(eok_shift_left_assign, var(small), int_const(1)), i);
  // The vector-or-array subscript has no rule of its own: its result's class.
  EXPECT_EQ(binary(eok_vector_cond_subscript, d, rvar(ptr), int_const(0))->operation.operand_class,
            tk_float);
}

TEST_F(ExprNodes, CommaTakesTheSecondOperandsCategory) {
  il_expr_node* first = var(a);
  il_expr_node* comma = make_comma_node(first, var(a));
  EXPECT_EQ(comma->operation.op, eok_comma);
  EXPECT_TRUE(comma->expr_flags & ef_is_lvalue);
  EXPECT_TRUE(comma->operation.operation_flags & opf_cpp_lvalue_result);
  EXPECT_TRUE(comma->operation.operation_flags & opf_compiler_generated);
  // The left value of a comma is discarded, so building the node marks that operand.
  EXPECT_TRUE(first->expr_flags & ef_value_unused);
  // When one side is null no comma is made and the other node itself comes back.
  EXPECT_EQ(make_comma_or_single(nullptr, first), first);
  EXPECT_EQ(make_comma_or_single(first, nullptr), first);
  // The left operand is still an lvalue here, which shows that only the right one decides the
  // category.
  il_expr_node* rvalue_comma = make_comma_node(var(a), int_const(3));
  EXPECT_FALSE(rvalue_comma->expr_flags & ef_is_lvalue);
  EXPECT_FALSE(rvalue_comma->operation.operation_flags & opf_cpp_lvalue_result);
}

TEST_F(ExprNodes, AddressAndIndirectionFoldOnlyGeneratedPairs) {
  // A generated indirection under & gives back the pointer.
  il_expr_node* pointer = rvar(ptr);
  il_expr_node* star = make_indirection_node(pointer);
  EXPECT_EQ(star->type, i);
  EXPECT_TRUE(star->expr_flags & ef_is_lvalue);
  // The same pointer node returns, so no address-of node was wrapped around the indirection.
  EXPECT_EQ(make_address_of_node(star), pointer);
  // And a generated & under * gives back the lvalue.
  il_expr_node* object = var(a);
  il_expr_node* address = make_address_of_node(object);
  EXPECT_EQ(address->operation.op, eok_address_of);
  EXPECT_EQ(skip_typerefs(address->type), p);
  // Taking the address is recorded on the variable itself, not just in the expression.
  EXPECT_TRUE(a->variable_flags[1] & vf1_address_taken);
  EXPECT_EQ(make_indirection_node(address), object);
  // User-written pairs keep both nodes.
  il_expr_node* user_star = unary(eok_indirect, i, rvar(ptr), true);
  il_expr_node* kept = make_address_of_node(user_star);
  EXPECT_EQ(kept->operation.op, eok_address_of);
  // The new address-of node has the user's indirection as its operand, so both operators stay in
  // the tree.
  EXPECT_EQ(first_operand(kept), user_star);
  il_expr_node* user_address = unary(eok_address_of, p, var(a));
  EXPECT_EQ(first_operand(make_indirection_node(user_address)), user_address);
  // While lowering, every pair folds.
  lowering_in_progress = 1;
  // The same kind of user-written pair as above now folds. The flag is global and is cleared right
  // after, or the checks that follow would run in lowering mode.
  il_expr_node* inner = rvar(ptr);
  EXPECT_EQ(make_address_of_node(unary(eok_indirect, i, inner, true)), inner);
  lowering_in_progress = 0;
  // Errors pass through.
  il_expr_node* error = make_error_node();
  EXPECT_EQ(make_address_of_node(error), error);
  EXPECT_EQ(make_indirection_node(error), error);
  // Indirection of something that is not a pointer has the error type.
  EXPECT_TRUE(is_error_type(make_indirection_node(rvar(a))->type));
}

TEST_F(ExprNodes, DiscardedValuesPropagate) {
  il_type* v = get_void_type();
  // A void conditional marks both arms, not its condition.
  il_expr_node* cond_operands = rvar(a);
  il_expr_node* then_arm = make_cast_node(rvar(a), v);
  il_expr_node* else_arm = make_cast_node(rvar(a), v);
  // The operands of a conditional are one list in the order condition, then, else; the marking
  // relies on that order to leave the condition alone.
  cond_operands->next = then_arm;
  then_arm->next = else_arm;
  il_expr_node* cond = make_expr_node(enk_operation);
  fill_operation_node(eok_question, false, v, cond_operands, cond);
  mark_expr_value_unused(cond);
  EXPECT_FALSE(cond_operands->expr_flags & ef_value_unused);
  EXPECT_TRUE(then_arm->expr_flags & ef_value_unused);
  EXPECT_TRUE(else_arm->expr_flags & ef_value_unused);
  // The mark travels on through the void cast to the value it discards.
  EXPECT_TRUE(first_operand(then_arm)->expr_flags & ef_value_unused);
  // A void cast of a comma marks the comma's right operand.
  il_expr_node* right = rvar(a);
  il_expr_node* comma = make_comma_node(rvar(a), right);
  // The comma would otherwise have its right operand's type, int; it is made void by hand so that
  // the mark can pass through both the cast and the comma.
  comma->type = v;
  il_expr_node* cast = make_cast_node(comma, v);
  mark_expr_value_unused(cast);
  EXPECT_TRUE(right->expr_flags & ef_value_unused);
  // A non-void operation keeps the mark to itself.
  il_expr_node* operand = rvar(a);
  il_expr_node* add = binary(eok_add, i, operand, int_const(1));
  mark_expr_value_unused(add);
  // The sum is unused but its operands are still needed to compute it, so they are not marked.
  EXPECT_FALSE(operand->expr_flags & ef_value_unused);
  // An expression statement marks its expression.
  il_expr_node* e = rvar(a);
  EXPECT_EQ(make_expr_statement(e)->expression, e);
  EXPECT_TRUE(e->expr_flags & ef_value_unused);
}

TEST_F(ExprNodes, ReplaceKeepsThePlaceInTheList) {
  il_expr_node* first = var(a);
  il_expr_node* second = int_const(5);
  first->next = second;
  first->expr_flags |= ef_value_unused;
  // A byte copy taken beforehand shows that replacing a node by itself changes nothing, its link
  // and flags included.
  il_expr_node before = *first;
  replace_expr_node(first, first);
  EXPECT_EQ(std::memcmp(&before, first, sizeof before), 0);
  il_expr_node* source = rvar(ptr);
  // The contents come from source, but first keeps its own next and its unused mark. The list it
  // stands in therefore stays whole, with second still after it.
  replace_expr_node(first, source);
  EXPECT_EQ(first->variable, ptr);
  EXPECT_EQ(first->next, second);
  EXPECT_TRUE(first->expr_flags & ef_value_unused);
}

TEST_F(ExprNodes, AssignmentTakesTheLeftOperandsType) {
  il_type* c = get_integer_type(ik_char);
  il_variable* small = variable("c", c);
  il_statement* s = make_assignment_statement(var(small), rvar(a));
  // The expression is read next, so a wrong statement kind has to stop the test here.
  ASSERT_EQ(s->kind, stmk_expr);
  il_expr_node* assign = s->expression;
  EXPECT_EQ(assign->operation.op, eok_assign);
  // The right operand is an int, yet the assignment is a char like its target.
  EXPECT_EQ(assign->type, c);
  EXPECT_TRUE(assign->expr_flags & ef_value_unused);
  il_statement* copy = make_block_copy_statement(var(a), var(a));
  EXPECT_EQ(copy->expression->operation.op, eok_block_assign);
  // A block copy yields no value, unlike the plain assignment above.
  EXPECT_TRUE(is_void_type(copy->expression->type));
}

TEST_F(ExprNodes, MemberAccess) {
  il_type* s = make_type(tk_struct);
  il_field* f = make_field();
  f->type = i;
  // The struct is put together by hand with a single field, which is enough for building access
  // nodes.
  s->class_part.first_field = f;
  il_variable* obj = variable("s", s);
  il_variable* sp = variable("sp", make_pointer_type(s));
  il_expr_node* dot = make_field_access_node(var(obj), f);
  EXPECT_EQ(dot->operation.op, eok_dot_field);
  EXPECT_TRUE(dot->expr_flags & ef_is_lvalue);
  ASSERT_EQ(second_operand(dot)->kind, enk_field);
  EXPECT_EQ(second_operand(dot)->field, f);
  // The maker picks the operator from the object expression: a struct gives the dot form, a
  // pointer to one the arrow form.
  EXPECT_EQ(make_field_access_node(rvar(sp), f)->operation.op, eok_points_to_field);
  // A member of a const object is const.
  il_variable* cobj = variable("cs", make_qualified_type(s, tq_const));
  // The field's own type is plain int, so the const found on the result can only come from the
  // object.
  il_expr_node* cdot = make_field_access_node(var(cobj), f);
  EXPECT_TRUE(get_type_qualifiers(cdot->type, 0) & tq_const);
  il_expr_node* rdot = make_field_access_rvalue_node(var(cobj), f);
  EXPECT_FALSE(rdot->expr_flags & ef_is_lvalue);
  // As an rvalue the member loses the const taken from cobj and has exactly the type i.
  EXPECT_EQ(rdot->type, i);
}

TEST_F(ExprNodes, CastsAndLeaves) {
  il_expr_node* e = rvar(a);
  // A cast to the type the expression already has adds no node.
  EXPECT_EQ(cast_expr_if_needed(e, i), e);
  il_expr_node* cast = cast_expr_if_needed(e, d);
  EXPECT_TRUE(is_cast_node(cast));
  EXPECT_EQ(cast->type, d);
  // The error type passes through a base-class cast chain untouched.
  il_expr_node* error = make_error_node();
  // The chain is empty here and the operand is an error, so the same node must come back.
  EXPECT_EQ(make_base_class_cast_chain({}, error), error);
  // Integer constants are interned and typed by their kind.
  il_expr_node* minus = make_int_constant_node(-2, ik_long_long);
  // The value is stored as 64 bits in two's complement, so -2 reads back as 0xFFFFFFFFFFFFFFFE.
  EXPECT_EQ(minus->constant->integer_value.bits, uint64_t(-2));
  EXPECT_EQ(minus->type, get_integer_type(ik_long_long));
  // An lvalue becomes an rvalue of its type without qualifiers.
  il_variable* ca = variable("ca", make_qualified_type(i, tq_const));
  il_expr_node* r = convert_to_rvalue(var(ca));
  EXPECT_FALSE(r->expr_flags & ef_is_lvalue);
  EXPECT_EQ(r->type, i);
  // Operator groups.
  EXPECT_TRUE(operator_yields_bool(eok_ne));
  EXPECT_FALSE(operator_yields_bool(eok_add));
  EXPECT_TRUE(is_compound_assignment_operator(eok_xor_assign));
  // Plain assignment does not count as compound, since it computes nothing from the old value.
  EXPECT_FALSE(is_compound_assignment_operator(eok_assign));
  EXPECT_TRUE(operator_needs_lvalue_operand(eok_pre_increment));
  EXPECT_STREQ(operator_kind_texts[eok_points_to_pm], "_->*_");
  // Checking the last entry shows that the text table is still in step with the operator
  // enumeration; a missing text would shift the entries after it.
  EXPECT_STREQ(operator_kind_texts[eok_last], "EOK-LAST");
}

}  // namespace
