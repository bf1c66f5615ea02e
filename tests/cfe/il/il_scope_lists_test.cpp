/*
 * Checks how variables, constants and types are linked into the member lists of their scopes. The
 * fixture sets up the symbol table, scope stack and scope lists afresh and pushes the file scope,
 * which the tests then address as depth 0. Tests that need a function or block push it on top and
 * use the resulting stack depth to name the scope they mean. Results are read from the list heads,
 * the `next` links and the header fields, so the order of insertion matters throughout.
 */
#include "cfe/il/il_scope_lists.h"

#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il_fixture.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"

namespace {

class ScopeMemberLists : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    init_symbol_table_run();
    init_symbol_table_module(false);
    init_symbol_table_for_tu();
    reset_scope_stack();
    init_scope_lists_for_tu();
    push_file_scope(false);
  }
  // Pops whatever a test left pushed, so tests need no clean-up of their own. The loop ends at
  // depth 0, and the scopes go before the base fixture is torn down.
  void TearDown() override {
    while (scope_stack_depth > 0) pop_scope();
    IlFixture::TearDown();
  }
  static int length(const il_variable* v) {
    int n = 0;
    for (; v; v = v->next) ++n;
    return n;
  }
};

TEST_F(ScopeMemberLists, VariablesByStorageClassAndLevel) {
  il_variable* g = make_variable_of_type(sc_extern, get_integer_type(ik_int), 0);
  EXPECT_EQ(file_scope_il_scope->variables, g);
  EXPECT_EQ(g->header.parent_scope, file_scope_il_scope);
  il_routine* f = make_routine();
  push_function_scope(f);
  push_block_scope();
  // Taken after both pushes, so it names the block and not the function around it.
  int depth = scope_stack_depth;
  il_variable* local = make_variable_of_type(sc_auto, get_integer_type(ik_int), depth);
  il_variable* ext = make_variable_of_type(sc_extern, get_integer_type(ik_int), depth);
  il_scope* block = get_il_scope_of_scope_entry(depth);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->automatic_variables, local);
  // Both variables were made at the same depth; the storage class alone sent one to each list.
  EXPECT_EQ(block->variables, ext);
  EXPECT_EQ(local->header.enclosing_routine, f);
  remove_variable_from_scope(local, depth);
  EXPECT_EQ(block->automatic_variables, nullptr);
  // Temporaries stay in front of named variables.
  il_variable* named = make_variable_of_type(sc_auto, get_integer_type(ik_int), depth);
  named->header.name = copy_string_to_il("n", true);
  // `named` exists already, yet both temporaries must land before it. The second goes behind the
  // first, so temporaries keep their creation order.
  il_variable* t1 = make_temporary_variable(get_integer_type(ik_int), false);
  il_variable* t2 = make_temporary_variable(get_integer_type(ik_int), false);
  EXPECT_EQ(block->automatic_variables, t1);
  EXPECT_EQ(t1->next, t2);
  EXPECT_EQ(t2->next, named);
  EXPECT_TRUE(t1->header.flags2 & ehf2_is_local);
}

TEST_F(ScopeMemberLists, LongFileScopeListsAppendInOrder) {
  // Walking from the head for each append would add up to about n * n / 2 = 200 million steps.
  const int n = 20000;
  il_variable* first = nullptr;
  il_variable* last = nullptr;
  for (int i = 0; i < n; ++i) {
    last = make_variable_of_type(sc_static, get_integer_type(ik_int), 0);
    if (!first) first = last;
  }
  EXPECT_EQ(file_scope_il_scope->variables, first);
  EXPECT_EQ(length(file_scope_il_scope->variables), n);
  il_variable* tail = first;
  while (tail->next) tail = tail->next;
  EXPECT_EQ(tail, last);
  // Removing the last entry must also move the point where the next append links in. If `after`
  // were hung on the removed variable, the list would hold n - 1 entries instead of n.
  remove_variable_from_scope(last, 0);
  il_variable* after = make_variable_of_type(sc_static, get_integer_type(ik_int), 0);
  EXPECT_EQ(length(file_scope_il_scope->variables), n);
  tail = first;
  while (tail->next) tail = tail->next;
  EXPECT_EQ(tail, after);
}

TEST_F(ScopeMemberLists, FileScopeEntityDeclaredInAFunctionIsOrphaned) {
  il_routine* f = make_routine();
  push_function_scope(f);
  push_block_scope();
  int depth = scope_stack_depth;
  // The constant is allocated in file scope but added while a block is current, so its header gets
  // no parent scope and the function's orphan record supplies the block instead.
  il_constant* enumerator = alloc_constant_in_file_scope(ck_integer);
  enumerator->type = get_integer_type(ik_int);
  add_constant_to_scope(false, enumerator);
  il_scope* block = get_il_scope_of_scope_entry(depth);
  EXPECT_EQ(enumerator->header.parent_scope, nullptr);
  EXPECT_TRUE(enumerator->header.flags2 & ehf2_in_orphaned_list);
  il_scope* function_scope = current_function_scope;
  ASSERT_NE(function_scope, nullptr);
  EXPECT_EQ(orphan_scope_of(function_scope, &enumerator->header), block);
  EXPECT_EQ(parent_scope_of_entity(&enumerator->header), block);
  remove_from_orphaned_list(&enumerator->header);
  EXPECT_EQ(orphan_scope_of(function_scope, &enumerator->header), nullptr);
  EXPECT_FALSE(enumerator->header.flags2 & ehf2_in_orphaned_list);
}

TEST_F(ScopeMemberLists, TypesMoveToTheEndOfTheirList) {
  il_type* a = make_type(tk_struct);
  il_type* b = make_type(tk_struct);
  il_type* c = make_type(tk_struct);
  for (il_type* t : {a, b, c}) add_type_to_scope(t, 0);
  move_type_to_end_of_scope(a, 0);
  EXPECT_EQ(file_scope_il_scope->types, b);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(c->next, a);
  EXPECT_EQ(a->next, nullptr);
  move_type_to_end_of_scope(a, 0);  // already last: unchanged
  EXPECT_EQ(c->next, a);
  // Shows that the end of the list moved along with `a`: an append still linking behind `c` would
  // cut `a` off.
  il_type* d = make_type(tk_struct);
  add_type_to_scope(d, 0);
  EXPECT_EQ(a->next, d);
}

TEST_F(ScopeMemberLists, LocalStaticInitializationsAndVlaBounds) {
  il_routine* f = make_routine();
  push_function_scope(f);
  il_variable* s = make_variable_of_type(sc_static, get_integer_type(ik_int), -1);
  il_constant* value = alloc_constant(ck_integer);
  value->type = get_integer_type(ik_int);
  make_local_static_variable_init(nullptr, 1, s, value, nullptr);
  EXPECT_EQ(s->init_kind, 4);
  // Receives the address of the place that holds the value pointer, hence the extra dereference
  // below.
  void** slot = nullptr;
  EXPECT_EQ(get_variable_init_info(current_function_scope, s, &slot), 1);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(*slot, value);
  EXPECT_EQ(local_static_init_value(s), value);
  il_type* vla = make_type(tk_array);
  vla->array.element_type = get_integer_type(ik_int);
  vla->array.array_flags = af_variable_length;
  il_vla_dimension* d = make_vla_dimension(null_source_position, vla, nullptr, 0);
  EXPECT_TRUE(vla->array.array_flags & af_has_vla_dimension);
  EXPECT_EQ(find_vla_dimension(vla), d);
}

}  // namespace
