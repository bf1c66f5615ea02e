/*
 * Checks how scopes other than plain blocks get on and off the global scope stack, and how local
 * classes are numbered. The tests push scopes, declare names through the fixture helpers and look
 * them up with find. Pushes and pops must pair up, and the kind of push decides which call closes
 * it: pop_scope, pop_to_saved_scope_depth, end_class_scope_reactivation or pop_namespace_scopes.
 * Several tests therefore compare scope_stack_depth before and after.
 */
#include "cfe/names/scope_contexts.h"

#include "cfe/driver/fe_option_proc.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/local_entities.h"
#include "cfe/names/names_fixture.h"

namespace {

class ScopeContexts : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(true);
  }
};

TEST_F(ScopeContexts, ScopeNumbersByKind) {
  push_scope(-1, sck_block, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_GT(scope_stack[scope_stack_depth].number, 0) << "a block given -1 gets a new number";
  pop_scope();
  push_scope(-1, sck_namespace_extension, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(scope_stack[scope_stack_depth].number, -1) << "an extension keeps the number given";
  pop_scope();
  // A block takes a new number only for -1; a number given to it, here 77, is kept.
  push_scope(77, sck_block, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(scope_stack[scope_stack_depth].number, 77);
  pop_scope();
}

TEST_F(ScopeContexts, InstantiationContextHidesTheScopesBetween) {
  fe_symbol* global = var("v");
  push_block_scope();
  var("v");
  fe_symbol* hidden = var("w");
  // The block with its v and w stays on the stack, but lookup passes over it while this context is
  // open. pop_to_saved_scope_depth closes the context and leaves the block open, so the block
  // needs its own pop_scope.
  push_instantiation_context(true);
  EXPECT_EQ(find("v"), global) << "only the file scope is visible behind it";
  EXPECT_EQ(find("w"), nullptr) << hidden->identifier->name;
  pop_to_saved_scope_depth();
  EXPECT_EQ(find("w"), hidden);
  pop_scope();
}

// An out-of-class member definition sees the names of its class, of the
// enclosing classes and of the namespaces around them.
TEST_F(ScopeContexts, ReactivatedClassScopesSeeTheirNames) {
  il_namespace* n = namespace_named("N");
  push_namespace_scope(n);
  fe_symbol* in_namespace = var("in_namespace");
  pop_scope();
  il_type* outer = class_type("Outer");
  outer->header.symbol->parent = n;
  il_type* inner = class_type("Inner");
  // Only inner is handed to reactivate_class_scopes, so Outer and N have to be reached through the
  // parent links: Inner to Outer here, Outer to N above.
  set_member_parent_class(inner->header.symbol, nullptr, outer);
  fe_symbol* outer_member = member(outer, "outer_member", sk_static_data_member);
  fe_symbol* inner_member = member(inner, "inner_member", sk_field);
  EXPECT_EQ(find("outer_member"), nullptr);
  int before = scope_stack_depth;
  ASSERT_TRUE(reactivate_class_scopes(inner));
  EXPECT_EQ(find("inner_member"), inner_member);
  EXPECT_EQ(find("outer_member"), outer_member);
  EXPECT_EQ(find("in_namespace"), in_namespace);
  EXPECT_EQ(innermost_class_scope_type(), inner);
  // One call takes off all the scopes that the reactivation pushed.
  end_class_scope_reactivation();
  EXPECT_EQ(scope_stack_depth, before);
  EXPECT_EQ(find("inner_member"), nullptr);
}

TEST_F(ScopeContexts, ReenteringTheNamespaceOnTopOnlyCounts) {
  il_namespace* n = namespace_named("N");
  push_namespace_extension_scopes(n, false);
  int depth = scope_stack_depth;
  push_namespace_extension_scopes(n, false);
  EXPECT_EQ(scope_stack_depth, depth);
  // The second push raised only a count, so this pop lowers the count and the scope stays open
  // until the next pop.
  pop_namespace_scopes();
  EXPECT_EQ(scope_stack_depth, depth);
  pop_namespace_scopes();
  EXPECT_EQ(scope_stack_depth, depth - 1);
}

TEST_F(ScopeContexts, CrossReferenceListingRecordsPushes) {
  std::FILE* listing = std::tmpfile();
  xref_listing_stream = listing;
  int outer = scope_stack[scope_stack_depth].number;
  push_block_scope();
  // The number must be read before the pop, while the entry is still on top of the stack.
  int inner = scope_stack[scope_stack_depth].number;
  pop_scope();
  xref_listing_stream = nullptr;
  std::rewind(listing);
  char line[128] = {};
  ASSERT_NE(std::fgets(line, sizeof line, listing), nullptr);
  // The enclosing scope comes first, then the new one: numbers 1 and 2 would give "-SCOPE 1 2
  // block".
  EXPECT_EQ(std::string(line), "-SCOPE " + std::to_string(outer) + " " + std::to_string(inner) + " block\n");
  std::fclose(listing);
}

TEST_F(ScopeContexts, TemplateScopesReturnToTheirDepth) {
  int before = scope_stack_depth;
  push_template_declaration_scope(nullptr, nullptr, true);
  EXPECT_GE(template_scope_depth, 0);
  push_block_scope();
  pop_scope();
  pop_to_saved_scope_depth();
  EXPECT_EQ(scope_stack_depth, before);
  EXPECT_EQ(template_scope_depth, -1);
}

}  // namespace

namespace {

class LocalEntities : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(true);
  }
};

// Local classes of one name count up within their function; outside
// functions a scope counts its classes.
TEST_F(LocalEntities, NumbersWithinAFunction) {
  push_function_scope(nullptr);
  fe_symbol* a1 = tag("L");
  assign_local_entity_number(a1, scope_stack_depth);
  push_block_scope();
  // This L lies in a nested block and still gets 2, while M in the same block starts at 1: the
  // count runs per name across the function, not per block.
  fe_symbol* a2 = tag("L");
  assign_local_entity_number(a2, scope_stack_depth);
  fe_symbol* other = tag("M");
  assign_local_entity_number(other, scope_stack_depth);
  pop_scope();
  EXPECT_EQ(local_entity_number(a1->data), 1);
  EXPECT_EQ(local_entity_number(a2->data), 2);
  EXPECT_EQ(local_entity_number(other->data), 1);
  pop_scope();
  fe_symbol* file_class = tag("F");
  assign_local_entity_number(file_class, 0);
  EXPECT_EQ(local_entity_number(file_class->data), 1);
  // After the removal the number reads 0, the value for a class without one.
  remove_local_entity_number(file_class, 0);
  EXPECT_EQ(local_entity_number(file_class->data), 0);
}

}  // namespace
