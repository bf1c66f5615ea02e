// Expression queries: the constant scan under the language rules, throwing,
// statement expressions, designated objects and statement rewriting.
#include "cfe/il/expr_queries.h"

#include "cfe/driver/fe_settings.h"
#include "cfe/types/class_layout.h"
#include "cfe/il_fixture.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// Supplies the shared operands of the tests: the type int in `i`, double in `d`, and a variable
// `a` of type int. They are made after the base SetUp and while no other region has been chosen,
// which the checks on local variables later depend on.
class ExprQueries : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    i = get_integer_type(ik_int);
    d = get_float_type(fk_double);
    a = variable("a", i);
  }
  // Builds a call without arguments. The operand list of eok_call starts with the callee's
  // address, and arguments would follow it through `next`; here the address node is the whole
  // list. The result type is fixed to int, so callers should pass a routine that returns int.
  static il_expr_node* call_of(il_routine* r) {
    il_expr_node* n = make_expr_node(enk_operation);
    fill_operation_node(eok_call, false, get_integer_type(ik_int), make_routine_address_node(r), n);
    return n;
  }
  // Builds `(int)1.5`. The constant gets its type and value by hand because alloc_constant is told
  // only the kind. Each call returns a new tree, so two scans of it share no nodes.
  il_expr_node* float_to_int_cast() {
    il_constant* c = alloc_constant(ck_float);
    c->type = d;
    c->float_value.value = 1.5;
    return unary(eok_cast, i, make_constant_node(c));
  }
  il_type *i, *d;
  il_variable* a;
};

// Runs the scan over one tree for each kind of expression. The table covers trees that differ in a
// single respect, such as an addition against an assignment, so a failing row points at the rule
// that broke.
TEST_F(ExprQueries, ConstantScan) {
  il_type* vi = make_qualified_type(i, tq_volatile);
  il_variable* volatile_var = variable("vv", vi);
  il_routine* f = make_routine();
  f->type = make_routine_type(i);
  // `not_constant` is the scan's expected return value, so 0 means constant and 1 means not
  // constant. `what` is printed when a row fails, since the trees themselves have no readable form
  // there.
  struct Case {
    il_expr_node* expr;
    int not_constant;
    const char* what;
  } cases[] = {
      {binary(eok_add, i, int_const(1), int_const(2)), 0, "arithmetic on constants"},
      {binary(eok_assign, i, var(a), int_const(2)), 1, "assignment"},
      {unary(eok_pre_increment, i, var(a), true), 1, "increment"},
      {call_of(f), 1, "call"},
      {make_comma_node(int_const(1), int_const(2)), 0, "comma of constants"},
      {var(volatile_var), 1, "volatile object"},
      {make_error_node(), 1, "error"},
      {make_expr_node(enk_statement), 1, "statement expression"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scan_expr_with_constant_hooks(c.expr, nullptr), c.not_constant) << c.what;
  // A temporary is allowed only when asked.
  il_dynamic_init* init = make_dynamic_init(dik_expression);
  // The same initialization is scanned twice and only the second argument changes, so the switch
  // from 1 to 0 comes from that argument and not from the tree.
  init->value = make_expr_node(enk_temp_init);
  EXPECT_EQ(scan_dynamic_init_with_constant_hooks(init, false, nullptr), 1);
  EXPECT_EQ(scan_dynamic_init_with_constant_hooks(init, true, nullptr), 0);
  // A vacuous destructor call is constant but asks for a run-time step.
  int second = 0;
  il_expr_node* assume = unary(eok_assume, get_void_type(), int_const(1));
  // The scan answers through two channels here: a return value of 0 says the expression is
  // constant, while the out parameter reports the extra step. `second` starts at 0, so the 1
  // checked below must have been written by this call.
  EXPECT_EQ(scan_expr_with_constant_hooks(assume, &second), 0);
  EXPECT_EQ(second, 1);
}

// Scans the same cast under two language versions: 199901 rejects it and 199409 accepts it. The
// setting is global and is read at scan time, so it has to be assigned before each scan; it goes
// back to 0 at the end.
TEST_F(ExprQueries, FloatingCastsAreNotConstantInC99Only) {
  fe_settings.std_version = 199901;
  EXPECT_EQ(scan_expr_with_constant_hooks(float_to_int_cast(), nullptr), 1);
  fe_settings.std_version = 199409;
  EXPECT_EQ(scan_expr_with_constant_hooks(float_to_int_cast(), nullptr), 0);
  fe_settings.std_version = 0;
}

TEST_F(ExprQueries, VariableLengthArraySizes) {
  il_type* vla = make_type(tk_array);
  vla->array.element_type = i;
  vla->array.array_flags |= af_variable_length;
  il_variable* x = variable("x", vla, sc_auto);
  // A sizeof that is evaluated at run time. Operand kind 0 means that `operand` holds an
  // expression, here the variable `x`, whose type carries the variable-length flag.
  il_expr_node* size = make_expr_node(enk_runtime_sizeof);
  size->type = get_integer_type(ik_unsigned_int);
  size->size_query.operand_kind = 0;
  size->size_query.operand = var(x);
  fe_settings.sw[opt_vla] = 1;
  // The node is unchanged between the two scans. With opt_vla on, the size of `x` is not constant;
  // with it off, the flag on the array type no longer matters and the scan returns 0.
  EXPECT_EQ(scan_expr_with_constant_hooks(size, nullptr), 1);
  fe_settings.sw[opt_vla] = 0;
  EXPECT_EQ(scan_expr_with_constant_hooks(size, nullptr), 0);
}

TEST_F(ExprQueries, ThrowingAndStatementExpressions) {
  il_expr_node* throw_expr = make_expr_node(enk_throw);
  throw_expr->type = get_void_type();
  fe_settings.sw[opt_exceptions] = 0;
  // Even an explicit throw counts as not throwing while exceptions are switched off, so the answer
  // depends on the option as well as on the tree.
  EXPECT_EQ(expr_may_throw(throw_expr), 0);
  fe_settings.sw[opt_exceptions] = 1;
  EXPECT_EQ(expr_may_throw(throw_expr), 1);
  // Exceptions are still on at this point, so the 0 is earned by the tree: reading `a` and adding
  // 1 contains nothing that throws.
  EXPECT_EQ(expr_may_throw(binary(eok_add, i, rvar(a), int_const(1))), 0);
  fe_settings.sw[opt_exceptions] = 0;
  il_expr_node* statement_expr = make_expr_node(enk_statement);
  // The statement expression sits below a comma, so the query must walk into operands to find it;
  // a look at the root alone would miss it in both modes.
  il_expr_node* wrapped = make_comma_node(statement_expr, int_const(1));
  EXPECT_EQ(expr_contains_statement_expression(wrapped), 0);  // strict C
  type_modes.gnu_c_mode = true;
  EXPECT_EQ(expr_contains_statement_expression(wrapped), 1);
}

// Checks which expressions name a definite object, whether that object's address is known to be
// nonnull, and whether an expression uses a local variable.
TEST_F(ExprQueries, DesignatedObjects) {
  il_type* p = make_pointer_type(i);
  il_variable* ptr = variable("p", p);
  il_variable* local = variable("l", i, sc_auto);
  int region = new_region();
  // A variable belongs to the region that is current when it is made. The switch covers just
  // `in_region`; the file-scope region is put back so that the nodes built afterwards do not land
  // in the new one.
  current_region = region;
  il_variable* in_region = variable("r", i, sc_auto);
  current_region = file_scope_region;
  EXPECT_EQ(expr_designates_object(var(a), true, false), 1);
  // *&a designates a; *p an object no constant can name.
  il_expr_node* star_address = unary(eok_indirect, i, unary(eok_address_of, p, var(a)), true);
  EXPECT_EQ(expr_designates_object(star_address, true, false), 1);
  EXPECT_EQ(expr_designates_object(make_indirection_node(rvar(ptr)), true, false), 0);
  // The sum is a value and not an object, although one of its operands is read from `a`.
  EXPECT_EQ(expr_designates_object(binary(eok_add, i, rvar(a), int_const(1)), true, false), 0);
  EXPECT_EQ(expr_designates_object(make_address_of_node(var(a)), true, false), 1);
  // A static variable's address is never null; what a pointer points to
  // may be.
  EXPECT_EQ(expr_object_address_known_nonnull(var(a)), 1);
  EXPECT_EQ(expr_object_address_known_nonnull(make_indirection_node(rvar(ptr))), 0);
  il_variable* ext = variable("e", i, sc_extern);
  // An extern variable gives 0 where the static `a` gives 1, so having a name is not enough for
  // the address to be known as nonnull.
  EXPECT_EQ(expr_object_address_known_nonnull(var(ext)), 0);
  // Local variables are the ones outside the file-scope region.
  EXPECT_EQ(expr_refers_to_local_variable(binary(eok_add, i, rvar(in_region), int_const(1))), 1);
  EXPECT_EQ(expr_refers_to_local_variable(rvar(a)), 0);
  (void)local;
}

// Wrapping reuses the old node as the block and moves its former contents to a new node. Pointers
// held by the surrounding list therefore stay valid, while the label's back pointer has to be
// aimed at the moved statement.
TEST_F(ExprQueries, WrappingAStatementKeepsItsIdentity) {
  il_label* label = make_label();
  il_statement* labelled = make_statement(stmk_label);
  labelled->label_part.label = label;
  // Label and statement refer to each other. Both directions are set up here so that the test can
  // see the back pointer being updated.
  label->statement = labelled;
  il_statement* after = make_statement(stmk_empty);
  labelled->next = after;
  il_statement* moved = nullptr;
  wrap_statement_in_block(labelled, &moved);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(labelled->kind, stmk_block);
  EXPECT_EQ(labelled->block_part.first, moved);
  // The block keeps the successor because it takes the statement's place in the list. Had the link
  // moved along with the contents, `after` would have ended up inside the block.
  EXPECT_EQ(labelled->next, after);
  EXPECT_EQ(moved->kind, stmk_label);
  EXPECT_EQ(moved->label_part.label, label);
  EXPECT_EQ(label->statement, moved);
  // Small initialization queries.
  il_dynamic_init* c = make_dynamic_init(dik_expression);
  c->value = int_const(9);
  ASSERT_NE(dynamic_init_constant(c), nullptr);
  EXPECT_EQ(dynamic_init_constant(c)->integer_value.bits, 9u);
  il_dynamic_init* e = make_dynamic_init(dik_expression);
  e->value = make_error_node();
  EXPECT_TRUE(dynamic_init_is_error(e));
  EXPECT_FALSE(dynamic_init_is_error(c));
  // Initializers skip unnamed bit fields, not unnamed holders of members.
  il_field* padding = make_field();
  // An entry is skipped when it has no name and is marked as a bit field. This field meets both
  // conditions; `named` lacks both, and `holder` below lacks only the mark.
  padding->field_flags[1] |= ff1_bit_field;
  il_field* named = make_field();
  named->header.name = copy_string_to_il("n", true);
  padding->next = named;
  EXPECT_EQ(skip_unnamed_entries(padding), named);
  il_field* holder = make_field();
  holder->next = named;
  EXPECT_EQ(skip_unnamed_entries(holder), holder);
  named->next = nullptr;
  padding->next = nullptr;
  // With nothing after the padding the skip runs off the end of the list and returns null, so
  // callers must be ready for a class without any entry to initialize.
  EXPECT_EQ(skip_unnamed_entries(padding), nullptr);
}

}  // namespace
