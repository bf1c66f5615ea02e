// IL copying: equal but disjoint copies, which constants are shared and
// which copied, file-scope copies, value reuse, default arguments and
// deep trees.
#include "cfe/il/il_copy.h"

#include <set>

#include "cfe/driver/nesting.h"
#include "cfe/il/object_lifetimes.h"
#include "cfe/il_fixture.h"
#include "expr_builder.h"

namespace {

using namespace test_il;

// Holds the type int and a variable `a` for building trees, plus a comparison that walks source
// and copy side by side. The lifetime state is reset for each test because copying is expected to
// start without lifetimes left open by an earlier one.
class IlCopy : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    i = get_integer_type(ik_int);
    a = variable("a", i);
    reset_object_lifetime_state();
  }
  // Compares two trees node by node: same shape and contents, no node shared.
  static void expect_equal_disjoint(const il_expr_node* x, const il_expr_node* y) {
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_NE(x, y);
    EXPECT_EQ(x->kind, y->kind);
    EXPECT_EQ(x->type, y->type);
    // Only the two lowest flag bits are compared; differences in the other flags have to be
    // checked by the test itself.
    EXPECT_EQ(x->expr_flags & 0x03, y->expr_flags & 0x03);
    switch (x->kind) {
      case enk_operation: {
        EXPECT_EQ(x->operation.op, y->operation.op);
        EXPECT_EQ(x->operation.operand_class, y->operation.operand_class);
        const il_expr_node* p = x->operation.operands;
        const il_expr_node* q = y->operation.operands;
        // The loop ends with the shorter operand list. The two null checks after it catch a copy
        // that lost or gained an operand.
        for (; p && q; p = p->next, q = q->next) expect_equal_disjoint(p, q);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(q, nullptr);
        break;
      }
      // Variables are entities and not part of the tree, so source and copy must refer to the same
      // one.
      case enk_variable: EXPECT_EQ(x->variable, y->variable); break;
      case enk_constant:
        // Constants are compared by value, since depending on the flags and regions a copy may
        // share the constant or have one of its own.
        EXPECT_TRUE(constants_equal(x->constant, y->constant));
        break;
      // For other kinds the check stops at kind, type and flags; their contents are not followed.
      default: break;
    }
  }
  il_type* i;
  il_variable* a;
};

TEST_F(IlCopy, CopyIsEqualButDisjoint) {
  // (a + 1) * (a, 2), with a user-written cast.
  il_expr_node* sum = binary(eok_add, i, rvar(a), int_const(1));
  il_expr_node* comma = make_comma_node(var(a), int_const(2));
  il_expr_node* product = binary(eok_multiply, i, sum, comma);
  // The cast is the root, so the path to the comma is the cast's operand, then the second operand
  // of the product. The check on the copied comma below follows the same path.
  il_expr_node* e = unary(eok_cast, get_integer_type(ik_long), product);
  il_expr_node* copy = copy_expr(e, 0);
  expect_equal_disjoint(e, copy);
  EXPECT_TRUE(expressions_equivalent(e, copy, 0));
  // The comma's discarded operand is marked again in the copy.
  il_expr_node* copied_comma = second_operand(first_operand(copy));
  EXPECT_TRUE(first_operand(copied_comma)->expr_flags & ef_value_unused);
  EXPECT_FALSE(copy->expr_flags & ef_value_unused);
  // The copy stands alone: it is not linked into any operand list until the caller puts it there.
  EXPECT_EQ(copy->next, nullptr);
}

TEST_F(IlCopy, LocalConstantsAreCopiedIntoTheFileScope) {
  int region = new_region();
  // Makes the constant inside a function's region. Whether a copy may share it depends on the
  // region that is current at the time of the copy, which is why the test switches regions between
  // copies of the same node.
  current_region = region;
  il_constant* local = alloc_constant(ck_integer);
  set_integer_constant(local, 7, 0, ik_int);
  il_expr_node* use = make_constant_node(local);
  // Within the function the constant is shared.
  EXPECT_EQ(copy_expr(use, 0)->constant, local);
  // Into the file scope it is copied.
  current_region = file_scope_region;
  il_expr_node* global = copy_expr(use, 0);
  // A shared constant would leave file-scope IL pointing into the function's region, so the copy
  // has to make its own with the value 7.
  EXPECT_NE(global->constant, local);
  EXPECT_TRUE(il_in_file_scope_region(global->constant));
  EXPECT_EQ(global->constant->integer_value.bits, 7u);
  // sizeof of a local expression becomes sizeof of its type there.
  current_region = region;
  il_variable* local_var = variable("l", i, sc_auto);
  il_expr_node* size = make_expr_node(enk_runtime_sizeof);
  size->type = get_integer_type(ik_unsigned_int);
  size->size_query.operand_kind = 0;
  size->size_query.operand = var(local_var);
  il_expr_node* moved = copy_expr_to_file_scope(size);
  // Operand kind 0 held an expression that names a local variable. The moved node has kind 1 with
  // the type int as its operand, which gives the same size without referring to the variable.
  EXPECT_EQ(moved->size_query.operand_kind, 1);
  EXPECT_EQ(moved->size_query.operand, i);
  current_region = file_scope_region;
}

TEST_F(IlCopy, DeepCopiesCopyEveryConstantAgain) {
  il_expr_node* e = binary(eok_add, i, rvar(a), int_const(3));
  il_constant* original = second_operand(e)->constant;
  il_expr_node* once = copy_expr(e, cpf_deep);
  il_constant* first = second_operand(once)->constant;
  EXPECT_NE(first, original);
  // The mark stays on the copied constant, so later copies can tell that it belongs to one tree
  // only.
  EXPECT_TRUE(first->flags4 & cf4_deep_copy);
  // A constant marked as a deep copy is copied even without the flag.
  il_expr_node* twice = copy_expr(once, 0);
  EXPECT_NE(second_operand(twice)->constant, first);
  // The original constant has no such mark, so an ordinary copy of `e` still shares it after the
  // deep copy was made.
  EXPECT_EQ(second_operand(copy_expr(e, 0))->constant, original);
}

TEST_F(IlCopy, ValueReuseFollowsTheCopiedInitialization) {
  il_dynamic_init* init = make_dynamic_init(dik_expression);
  init->value = rvar(a);
  // Marks the initialization as one whose value is used again elsewhere. The temporary and the
  // reuse node both point at this same object, and that link is what the copier has to carry over.
  init->init_flags[1] |= dif1_reused;
  il_expr_node* temp = make_expr_node(enk_temp_init);
  temp->type = i;
  temp->dynamic_init = init;
  il_expr_node* reuse = make_expr_node(enk_reuse_value);
  reuse->type = i;
  reuse->dynamic_init = init;
  // Copied together: the reuse refers to the copy.
  il_expr_node* both = copy_expr(make_comma_node(temp, reuse), 0);
  il_expr_node* copied_temp = first_operand(both);
  il_expr_node* copied_reuse = second_operand(both);
  EXPECT_NE(copied_temp->dynamic_init, init);
  // The copied pair must be closed in itself. If the reuse kept pointing at `init`, the copy would
  // refer to a value that only the source tree computes.
  EXPECT_EQ(copied_reuse->dynamic_init, copied_temp->dynamic_init);
  // Copied alone: it keeps the source.
  il_expr_node* alone = make_expr_node(enk_reuse_value);
  alone->dynamic_init = init;
  // Without the initialization in the copied tree there is nothing new to refer to, so the
  // source's object is kept.
  EXPECT_EQ(copy_expr(alone, 0)->dynamic_init, init);
}

TEST_F(IlCopy, DefaultArgumentsAndStatementExpressions) {
  il_param_type* with = make_param_type(i);
  with->default_arg = int_const(4);
  il_param_type* without = make_param_type(i);
  with->next = without;
  // Copies the defaults for a parameter list starting at `with`. The result is an argument list
  // linked through `next`, in the order of the parameters.
  il_expr_node* args = copy_default_arguments(with, false, false, true);
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->kind, enk_constant);
  EXPECT_TRUE(args->position_flags & 0x08);
  ASSERT_NE(args->next, nullptr);
  // A parameter without a default still takes up a position: an error node stands in for it, so
  // the list keeps one entry for each parameter. It carries the 0x08 mark like the copied default
  // before it.
  EXPECT_EQ(args->next->kind, enk_error);
  EXPECT_TRUE(args->next->position_flags & 0x08);
  EXPECT_EQ(copy_default_arguments(nullptr, true, true, true), nullptr);
  // Without C the copy replaces statement expressions by a null object.
  il_expr_node* statement_expr = make_expr_node(enk_statement);
  statement_expr->type = i;
  statement_expr->statement = make_statement(stmk_block);
  il_param_type* p = make_param_type(i);
  p->default_arg = statement_expr;
  il_expr_node* replaced = copy_default_argument(p, false, false, false);
  EXPECT_NE(replaced->kind, enk_statement);
  // The replacement has to be a value, as the source was; an lvalue here would change how the
  // argument is used.
  EXPECT_FALSE(replaced->expr_flags & ef_is_lvalue);
}

// Carries the input and the result through the single `void*` that run_with_large_stack hands to
// its callback.
struct deep_copy {
  il_expr_node* source;
  il_expr_node* copy;
};

TEST_F(IlCopy, DeepTreesCopyOnTheCompilationStack) {
  il_expr_node* e = rvar(a);
  // Each round puts the old tree on the left of a new addition, so the tree is 100000 levels deep
  // and a recursive copy needs that many frames. An ordinary stack may not hold them, hence the
  // large one below.
  for (int n = 0; n < 100000; ++n) e = binary(eok_add, i, e, rvar(a));
  deep_copy d{e, nullptr};
  run_with_large_stack(
      [](void* p) {
        auto* d = static_cast<deep_copy*>(p);
        d->copy = copy_expr(d->source, 0);
      },
      &d);
  ASSERT_NE(d.copy, nullptr);
  int depth = 0;
  // Counts by following the left operands in a loop, so the check itself needs no deep stack after
  // the callback has returned.
  for (il_expr_node* n = d.copy; n->kind == enk_operation; n = first_operand(n)) ++depth;
  EXPECT_EQ(depth, 100000);
}

}  // namespace
