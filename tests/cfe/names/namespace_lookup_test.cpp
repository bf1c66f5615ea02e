/*
 * Checks how names are gathered from namespaces, both qualified and unqualified, and how several
 * finds become one answer. Each test builds namespaces by hand, reopens them to add declarations
 * or using-directives, and then looks a name up. Finds from different namespaces are merged into a
 * result that is one symbol, an overload set or an ambiguity. That result can be a carrier symbol
 * standing for the real declaration, so some checks go through symbol_target. The ambiguity mark
 * is read from the locator and not from the returned symbol.
 */
#include "cfe/names/namespace_lookup.h"

#include "cfe/names/lookup_results.h"
#include "cfe/names/names_fixture.h"

namespace {

class NamespaceLookup : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(true);
  }
  // Declarations inside a namespace: its scope is reopened for them.
  template <typename Fn>
  void inside(il_namespace* ns, Fn fn) {
    // The declaration helpers work on the innermost scope, so this push is what directs the calls
    // in fn to the namespace.
    push_namespace_scope(ns);
    fn();
    pop_scope();
  }
  // The directive belongs to the innermost scope: called through inside() it becomes part of that
  // namespace, and after push_block_scope it ends with the block.
  void using_directive(il_namespace* ns) { add_using_directive_to_scope(scope_stack_depth, ns); }
  static fe_symbol* qualified(il_namespace* ns, const char* name, uint32_t w = 0) {
    name_locator l = locator(name);
    return lookup_in_namespace_qualified(ns, &l, w);
  }
  // Unqualified lookup keeping the locator (for the ambiguity mark).
  static fe_symbol* find_marked(const char* name, bool* ambiguous, uint32_t w = 0) {
    name_locator l = locator(name);
    // The lookup must run before the mark is read, since it is the call that fills l.symbol.
    fe_symbol* s = lookup_identifier(&l, w);
    *ambiguous = lookup_result_is_ambiguous(l.symbol);
    return s;
  }
};

// f is declared in both namespaces and g in M alone. N's own f ends the search before the
// directive is followed, while g is reached through it, and lkf_no_using_directives cuts that path
// off.
TEST_F(NamespaceLookup, QualifiedNameFindsOwnMembersBeforeNominatedOnes) {
  il_namespace* m = namespace_named("M");
  il_namespace* n = namespace_named("N");
  fe_symbol* mf = nullptr;
  fe_symbol* nf = nullptr;
  fe_symbol* only_m = nullptr;
  inside(m, [&] {
    mf = function("f");
    only_m = var("g");
  });
  inside(n, [&] {
    nf = function("f");
    using_directive(m);
  });
  EXPECT_EQ(qualified(n, "f"), nf);
  EXPECT_NE(qualified(n, "f"), mf);
  EXPECT_EQ(qualified(n, "g"), only_m) << "nothing of N's own: the directive is followed";
  EXPECT_EQ(qualified(n, "g", lkf_no_using_directives), nullptr);
}

TEST_F(NamespaceLookup, CircularDirectivesEndTheLookup) {
  il_namespace* n = namespace_named("N");
  il_namespace* m = namespace_named("M");
  // Each namespace nominates the other, so a search that did not remember where it had been would
  // go round N and M forever. The missing name forces the whole cycle to be walked, first
  // qualified and then from a block.
  inside(n, [&] { using_directive(m); });
  inside(m, [&] { using_directive(n); });
  EXPECT_EQ(qualified(n, "nowhere"), nullptr);
  push_block_scope();
  using_directive(n);
  EXPECT_EQ(find("nowhere"), nullptr);
  pop_scope();
}

TEST_F(NamespaceLookup, InlineNamespaceMembersJoinTheEnclosingOnes) {
  il_namespace* n = namespace_named("N");
  fe_symbol* outer = nullptr;
  fe_symbol* inner = nullptr;
  il_namespace* i = nullptr;
  inside(n, [&] {
    outer = function("f");
    i = namespace_named("I", n);
    note_inline_namespace(i);
  });
  inside(i, [&] { inner = function("f"); });
  name_locator l = locator("f");
  fe_symbol* r = lookup_in_namespace_qualified(n, &l, 0);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->kind, sk_overloaded_function);
  int members = 0;
  bool saw_outer = false, saw_inner = false;
  // The set's data heads a list linked by next_binding. Its members may stand for the
  // declarations, hence symbol_target before the comparison; the count of 2 rules out duplicates.
  for (fe_symbol* m = static_cast<fe_symbol*>(r->data); m; m = m->next_binding, ++members) {
    saw_outer |= symbol_target(m) == outer;
    saw_inner |= symbol_target(m) == inner;
  }
  EXPECT_EQ(members, 2);
  EXPECT_TRUE(saw_outer && saw_inner);
}

TEST_F(NamespaceLookup, IgnoreStdLooksInTheGlobalNamespace) {
  il_namespace* std_ns = namespace_named("std");
  fe_symbol* global_x = var("x");
  // The same call is made before and after the switch: x is not a member of std, so the second
  // answer can come only from the global namespace.
  EXPECT_EQ(qualified(std_ns, "x"), nullptr);
  fe_switch(opt_ignore_std) = 1;
  EXPECT_EQ(qualified(std_ns, "x"), global_x);
}

// Using-directives in unqualified lookup: the nominated names appear as if
// declared in the nearest scope enclosing both.
TEST_F(NamespaceLookup, DirectiveNamesMeetTheGlobalOnesAtTheFileScope) {
  il_namespace* n = namespace_named("N");
  fe_symbol* nx = nullptr;
  fe_symbol* ny = nullptr;
  inside(n, [&] {
    nx = var("x");
    ny = var("y");
  });
  fe_symbol* gx = var("x");
  push_function_scope(nullptr);
  push_block_scope();
  // The directive stands two scopes inside the file scope, yet N's names count as declared at the
  // file scope, the nearest one enclosing both N and the block.
  using_directive(n);
  EXPECT_EQ(find("y"), ny);
  bool ambiguous = false;
  fe_symbol* r = find_marked("x", &ambiguous);
  EXPECT_TRUE(ambiguous) << "N::x and ::x meet at the file scope";
  // Either symbol will do: the ambiguity is what is fixed here, not which of the candidates
  // represents it.
  EXPECT_TRUE(r == gx || r == nx);
  // A local x is met in the block, before the search gets to the file scope where the other two
  // collide, so no ambiguity arises.
  fe_symbol* local = var("x");
  EXPECT_EQ(find_marked("x", &ambiguous), local);
  EXPECT_FALSE(ambiguous);
  pop_scope();
  pop_scope();
  EXPECT_EQ(find("y"), nullptr) << "the directive ends with its block";
}

// The merge rules of result sets.
TEST_F(NamespaceLookup, ResultSetsMergeByEntity) {
  il_namespace* a = namespace_named("A");
  il_namespace* b = namespace_named("B");
  il_namespace* c = namespace_named("C");
  il_namespace* d = namespace_named("D");
  il_namespace* e = namespace_named("E");
  fe_symbol* af = nullptr;
  fe_symbol* dv = nullptr;
  fe_symbol* e_tag = nullptr;
  fe_symbol* e_fn = nullptr;
  inside(a, [&] {
    af = function("f");
    typedef_of("T", get_integer_type(ik_int));
  });
  // B and C both nominate A, so A's f is reached twice from the block. Merging has to see that it
  // is one entity, not two functions.
  inside(b, [&] { using_directive(a); });
  inside(c, [&] { using_directive(a); });
  inside(d, [&] {
    dv = var("v");
    typedef_of("T", get_integer_type(ik_int));
  });
  inside(e, [&] {
    function("v");
    // The tag and the function share a name inside one namespace, where the function hides the tag
    // in a plain lookup and lkf_tag brings the tag back. Neither case is ambiguous.
    e_tag = tag("S");
    e_fn = function("S");
  });
  push_block_scope();
  using_directive(b);
  using_directive(c);
  using_directive(d);
  using_directive(e);
  bool ambiguous = false;
  EXPECT_EQ(find_marked("f", &ambiguous), af) << "one function through two directives";
  EXPECT_FALSE(ambiguous);
  fe_symbol* v = find_marked("v", &ambiguous);
  EXPECT_TRUE(ambiguous) << "a variable and a function of two namespaces";
  EXPECT_TRUE(v == dv || (v && v->kind == sk_routine));
  EXPECT_EQ(find_marked("S", &ambiguous), e_fn);
  EXPECT_FALSE(ambiguous);
  EXPECT_EQ(find_marked("S", &ambiguous, lkf_tag), e_tag);
  EXPECT_FALSE(ambiguous);
  fe_symbol* t = find_marked("T", &ambiguous);
  EXPECT_EQ(t ? t->kind : sk_last, sk_type);
  EXPECT_FALSE(ambiguous) << "two typedefs of one type";
  // Both the mode and the option are set so that the two T typedefs, from A and D, are no longer
  // merged for naming the same int type.
  lookup_modes.merge_same_type_symbols = false;
  find_marked("T", &ambiguous, lkf_distinct_typedefs);
  EXPECT_TRUE(ambiguous) << "distinct typedefs asked for";
  pop_scope();
}

TEST_F(NamespaceLookup, ErrorSymbolGivesWayToARealDeclaration) {
  name_locator l = locator("w");
  fe_symbol* real = alloc_symbol(sk_variable, id("w"), source_position{1, 1});
  fe_symbol* err = alloc_symbol(sk_undefined, id("w"), source_position{1, 1});
  bool ambiguous = false;
  // The merge is called directly with symbols that were never entered in a scope. The error symbol
  // comes first, so the real one has to replace a result already held and must not clash with it.
  fe_symbol* acc = merge_lookup_result(nullptr, err, &l, false, nullptr, 0, &ambiguous);
  acc = merge_lookup_result(acc, real, &l, false, nullptr, 0, &ambiguous);
  EXPECT_FALSE(ambiguous);
  EXPECT_EQ(symbol_target(acc), real);
  EXPECT_FALSE(lookup_result_is_ambiguous(acc));
}

TEST_F(NamespaceLookup, CarrierOfTheSameLookupIsReused) {
  name_locator l = locator("r");
  fe_symbol* c1 = make_lookup_result_symbol(&l, innermost_result_scope(), lkf_tag, false, nullptr);
  fe_symbol* c2 = reusable_or_new_result_symbol(lkf_tag, &l, false, nullptr);
  EXPECT_EQ(c1, c2);
  fe_symbol* c3 = reusable_or_new_result_symbol(lkf_qualifier, &l, false, nullptr);
  EXPECT_NE(c1, c3) << "other option bits, another carrier";
  push_block_scope();
  fe_symbol* c4 = reusable_or_new_result_symbol(lkf_tag, &l, false, nullptr);
  EXPECT_NE(c1, c4) << "another scope, another carrier";
  pop_scope();
  // With the block popped the first scope is innermost again, and c1 is found although the carrier
  // with other option bits was made after it.
  EXPECT_EQ(reusable_or_new_result_symbol(lkf_tag, &l, false, nullptr), c1);
}

}  // namespace
