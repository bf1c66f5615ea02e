/*
 * Checks how symbols are allocated and initialised by kind, which kinds share a name space in C
 * and C++, and how routine kinds and entity names are read from symbols. The fixture initialises
 * the symbol tables but opens no scope, so the symbols here are made with alloc_symbol and never
 * entered anywhere. The last test covers the pool of list nodes, where freed nodes are handed out
 * again.
 */
#include "cfe/names/symbols.h"

#include "cfe/names/identifiers.h"
#include "cfe/il/il_decls.h"
#include "cfe/il_fixture.h"

namespace {

class Symbols : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    init_symbol_table_run();
    init_symbol_table_module(false);
    init_symbol_table_for_tu();
  }
};

TEST_F(Symbols, NewSymbolsCopyTheTemplate) {
  fe_symbol* s = alloc_symbol(sk_variable, nullptr, null_source_position);
  EXPECT_EQ(s->identifier, error_identifier());  // no identifier: "<error>"
  EXPECT_EQ(s->scope_number, -1);
  EXPECT_EQ(s->kind, sk_variable);
  identifier_entry* x = intern_identifier("x", 1);
  fe_symbol* c = alloc_symbol(sk_class_or_struct, x, source_position{12, 3});
  ASSERT_NE(c->supplement, nullptr);
  // The supplement is reached through an untyped pointer, and the symbol's kind decides which
  // structure it must be cast to.
  auto* cs = static_cast<symbol_class_supplement*>(c->supplement);
  EXPECT_EQ(cs->default_access, 4);  // C
  EXPECT_EQ(cs->flags, 7);
  EXPECT_EQ(c->position.seq, 12u);
  fe_symbol* ns = alloc_symbol(sk_namespace, x, null_source_position);
  // The supplement of a namespace points back to its symbol, so that link has to be set for each
  // allocation and cannot come from a shared template.
  EXPECT_EQ(static_cast<symbol_namespace_supplement*>(ns->supplement)->symbol, ns);
  EXPECT_STREQ(symbol_kind_names[sk_overloaded_function], "overloaded function");
  EXPECT_STREQ(symbol_kind_names[sk_last], "last");
}

TEST_F(Symbols, NameSpaceClassesDependOnLanguage) {
  // C: a tag and a variable never conflict; a label never conflicts with a variable.
  EXPECT_NE(symbol_name_space[sk_class_or_struct], symbol_name_space[sk_variable]);
  EXPECT_NE(symbol_name_space[sk_label], symbol_name_space[sk_variable]);
  EXPECT_NE(symbol_name_space[sk_field], symbol_name_space[sk_variable]);
  // The change rewrites the table in place: tags and fields move into the class of variables,
  // while labels stay apart in both languages.
  set_symbol_name_spaces(true);
  EXPECT_EQ(symbol_name_space[sk_class_or_struct], symbol_name_space[sk_variable]);
  EXPECT_EQ(symbol_name_space[sk_field], symbol_name_space[sk_variable]);
  EXPECT_NE(symbol_name_space[sk_label], symbol_name_space[sk_variable]);
}

TEST_F(Symbols, SpecialKindOfOverloadSetIsItsFirstMembers) {
  il_routine* ctor = make_routine();
  set_routine_special_kind(ctor, sfk_constructor);
  fe_symbol* member = alloc_symbol(sk_member_function, intern_identifier("C", 1), null_source_position);
  member->data = ctor;
  fe_symbol* set = alloc_symbol(sk_overloaded_function, member->identifier, null_source_position);
  // The data of an overload set is its first member, and the special kind is read through that
  // link. The set therefore needs at least this one member here.
  set->data = member;
  EXPECT_EQ(special_kind_of_routine_symbol(set), sfk_constructor);
  EXPECT_EQ(special_kind_of_routine_symbol(member), sfk_constructor);
  // A symbol that is no routine gives 0 and is not an error.
  EXPECT_EQ(special_kind_of_routine_symbol(alloc_symbol(sk_variable, nullptr, null_source_position)), 0);
}

TEST_F(Symbols, EntityNamesComeFromSymbols) {
  il_variable* v = make_variable(sc_static);
  fe_symbol* s = alloc_symbol(sk_variable, intern_identifier("count", 5), source_position{7, 2});
  set_il_entity_name_from_symbol(&v->header, s);
  EXPECT_STREQ(v->header.name, "count");
  EXPECT_EQ(v->header.symbol, s);
  EXPECT_EQ(v->header.position.seq, 7u);
  // The shared "<unnamed>" identifier gives no name.
  il_variable* w = make_variable(sc_static);
  fe_symbol* u = alloc_symbol(sk_variable, unnamed_identifier(unnamed_decl_scope), null_source_position);
  // The symbol does have an identifier, but it is the shared placeholder; the header's name stays
  // null so that the entity does not appear to be called "<unnamed>".
  set_il_entity_name_from_symbol(&w->header, u);
  EXPECT_EQ(w->header.name, nullptr);
}

TEST_F(Symbols, PooledNodesAreReused) {
  symbol_list_node* a = alloc_symbol_list_node();
  symbol_list_node* b = alloc_symbol_list_node();
  a->next = b;
  // The whole chain goes back to the pool, not just its head: a is handed out next and then b.
  free_symbol_list(a);
  symbol_list_node* c = alloc_symbol_list_node();
  EXPECT_EQ(c, a);
  // The reused node still pointed to b when it was freed. The link must be cleared on allocation,
  // or a new list of one node would run on into b.
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(alloc_symbol_list_node(), b);
}

}  // namespace
