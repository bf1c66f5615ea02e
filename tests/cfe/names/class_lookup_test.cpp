/*
 * Checks how a name is found in a class and its bases, how overload sets and friend lists grow,
 * and which functions argument-dependent lookup finds. Types, members and bases are built by hand
 * through the fixture, in C++ mode, and no source is parsed. Member lookups go through in_class,
 * which also reports ambiguity. Argument-dependent lookup takes two steps:
 * collect_associated_types adds what belongs to an argument's type to a list, and lookup_in_lists
 * then searches that list for a name. The list must start out null, and it accumulates over
 * several arguments.
 */
#include "cfe/names/class_lookup.h"

#include "cfe/names/arg_dependent_lookup.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/names_fixture.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/placeholders.h"

namespace {

class ClassLookup : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(true);
  }
  // Looks the name up in cls with the flags w, where 0 asks for a plain lookup. Ambiguity is not
  // visible in the returned symbol, so it is read from the symbol that the lookup left in the
  // locator.
  static fe_symbol* in_class(il_type* cls, const char* name, uint32_t w = 0, bool* ambiguous = nullptr) {
    name_locator l = locator(name);
    fe_symbol* s = lookup_in_scope_of(&l, cls, w);
    if (ambiguous) *ambiguous = lookup_result_is_ambiguous(l.symbol);
    return s;
  }
};

TEST_F(ClassLookup, OwnMembersBeforeBases) {
  il_type* b = class_type("B");
  il_type* d = class_type("D");
  add_base(d, b);
  fe_symbol* bm = member(b, "m", sk_field);
  fe_symbol* bn = member(b, "n", sk_field);
  fe_symbol* dm = member(d, "m", sk_field);
  EXPECT_EQ(in_class(d, "m"), dm);
  EXPECT_EQ(in_class(d, "n"), bn);
  EXPECT_EQ(in_class(b, "m"), bm);
  // The flag keeps the lookup out of the bases, so n, just found through D, is now absent.
  EXPECT_EQ(in_class(d, "n", lkf_own_members_only), nullptr);
  EXPECT_EQ(in_class(d, "absent"), nullptr);
}

// Base-class lookup over a table of hierarchies: which member is found and
// whether the result is ambiguous.
TEST_F(ClassLookup, MembersThroughBasesByHierarchy) {
  // Each row builds the diamond Bottom, Left and Right, Top. With ordinary bases Bottom contains
  // two Top objects, so a field m could mean either one; with virtual bases there is a single Top.
  // A static member or a type is the same entity on both paths and is not ambiguous even with
  // ordinary bases.
  struct row {
    const char* what;
    bool virtual_left, virtual_right;
    symbol_kind kind;
    bool ambiguous;
  } rows[] = {
      {"field of a base reached twice", false, false, sk_field, true},
      {"field of a virtual base reached twice", true, true, sk_field, false},
      {"static member reached twice", false, false, sk_static_data_member, false},
      {"type reached twice", false, false, sk_type, false},
  };
  for (const row& r : rows) {
    il_type* top = class_type("Top");
    il_type* left = class_type("Left");
    il_type* right = class_type("Right");
    il_type* bottom = class_type("Bottom");
    add_base(left, top, r.virtual_left);
    add_base(right, top, r.virtual_right);
    add_base(bottom, left);
    add_base(bottom, right);
    fe_symbol* m = member(top, "m", r.kind);
    bool ambiguous = false;
    fe_symbol* found = in_class(bottom, "m", 0, &ambiguous);
    EXPECT_EQ(ambiguous, r.ambiguous) << r.what;
    // The member is returned in the ambiguous row as well, so a result that is not null does not
    // by itself mean that the lookup was unambiguous.
    EXPECT_EQ(found, m) << r.what;
  }
}

TEST_F(ClassLookup, DerivedMemberDominatesVirtualBaseMember) {
  il_type* v = class_type("V");
  il_type* a = class_type("A");
  il_type* b = class_type("B");
  il_type* d = class_type("D");
  add_base(a, v, true);
  add_base(b, v, true);
  add_base(d, a);
  add_base(d, b);
  member(v, "f", sk_member_function);
  fe_symbol* af = member(a, "f", sk_member_function);
  bool ambiguous = true;
  // D reaches V::f through B and A::f through A. V is a virtual base of both, so the V behind B is
  // the same object whose f A hides, and A::f wins. With ordinary bases B would have its own V,
  // and the name would be ambiguous.
  EXPECT_EQ(in_class(d, "f", 0, &ambiguous), af);
  EXPECT_FALSE(ambiguous);
}

TEST_F(ClassLookup, InjectedClassNameAndConstructor) {
  il_type* c = class_type("C");
  fe_symbol* injected = member(c, "C", sk_type);
  // Marks the type symbol as the injected class name, with the class itself as its data. The class
  // supplement has to point to this symbol and to the constructor as well, since both carry the
  // name C.
  injected->extra = 1;
  injected->data = c;
  fe_symbol* ctor = member(c, "C", sk_member_function);
  static_cast<il_routine*>(ctor->data)->special_kind = sfk_constructor;
  class_symbol_supplement(c)->constructor = ctor;
  class_symbol_supplement(c)->injected_name = injected;
  EXPECT_EQ(in_class(c, "C"), ctor) << "C::C names the constructor";
  EXPECT_EQ(in_class(c, "C", lkf_qualifier), injected) << "before '::' the injected name";
  il_type* d = class_type("D");
  add_base(d, c);
  EXPECT_EQ(in_class(d, "C", lkf_qualifier), injected) << "the base's injected name through D";
}

TEST_F(ClassLookup, DataMemberBeatsTypedefOfTheSameName) {
  il_type* c = class_type("C");
  fe_symbol* t = member(c, "x", sk_type);
  fe_symbol* f = member(c, "x", sk_field);
  EXPECT_EQ(in_class(c, "x"), f);
  // A name before "::" cannot be a data member, so the field is passed over and the typedef it
  // hides is found.
  EXPECT_EQ(in_class(c, "x", lkf_qualifier), t);
}

// A template parameter has no members to search, so the lookup supplies a placeholder. Its kind
// follows from the flags: a constant for a plain name, a type before "::", a class template with
// lkf_past_namespace. Asking again must give the same symbol, or two uses of one dependent name
// would look different.
TEST_F(ClassLookup, TemplateParameterQualifierGetsOnePlaceholderPerKind) {
  il_type* param = make_type(tk_template_param);
  fe_symbol* plain = in_class(param, "x");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->kind, sk_constant);
  EXPECT_TRUE(is_placeholder_symbol(plain));
  EXPECT_EQ(in_class(param, "x"), plain) << "the same placeholder again";
  fe_symbol* as_type = in_class(param, "x", lkf_qualifier);
  ASSERT_NE(as_type, nullptr);
  EXPECT_EQ(as_type->kind, sk_type);
  fe_symbol* as_template = in_class(param, "x", lkf_past_namespace);
  ASSERT_NE(as_template, nullptr);
  EXPECT_EQ(as_template->kind, sk_class_template);
  EXPECT_EQ(dependent_class_for_type(param), dependent_class_for_type(param));
}

// Overload sets: a second function of a name turns the first into a set
// that takes its place.
TEST_F(ClassLookup, OverloadSetTakesThePlaceOfTheFirstFunction) {
  fe_symbol* before = var("before");
  fe_symbol* f_int = function("f");
  fe_symbol* after = var("after");
  fe_symbol* f_double = alloc_symbol(sk_routine, id("f"), source_position{2, 1});
  // The second function is never entered in a scope, so it gets its scope number by hand from the
  // first.
  f_double->scope_number = f_int->scope_number;
  // The set takes over each place where f_int could be found: the identifier's binding, the
  // scope's symbol list and the scope's name table. f_int itself is then reached only as a member
  // of the set, behind f_double.
  fe_symbol* set = add_to_overload_set(f_int, f_double, false, nullptr);
  ASSERT_EQ(set->kind, sk_overloaded_function);
  EXPECT_EQ(static_cast<fe_symbol*>(set->data), f_double) << "newest first";
  EXPECT_EQ(f_double->next_binding, f_int);
  EXPECT_EQ(find("f"), set);
  // The set stands exactly where f_int stood, between before and after, so the order of
  // declarations in the scope is kept.
  EXPECT_EQ(before->next_in_scope, set);
  EXPECT_EQ(set->next_in_scope, after);
  EXPECT_EQ(find_symbol_in_scope_table(entry_names(&scope_stack[0]), id("f")), set);
  fe_symbol* third = alloc_symbol(sk_routine, id("f"), source_position{3, 1});
  // Once there is a set, adding to it returns the same set with the new function in front, so
  // pointers to the set stay good.
  EXPECT_EQ(add_to_overload_set(set, third, false, nullptr), set);
  EXPECT_EQ(static_cast<fe_symbol*>(set->data), third);
}

TEST_F(ClassLookup, MemberNamedLikeConstructorMustBeOne) {
  il_type* c = class_type("C");
  fe_symbol* ctor = member(c, "C", sk_member_function);
  static_cast<il_routine*>(ctor->data)->special_kind = sfk_constructor;
  name_locator l = locator("C");
  fe_symbol* set = nullptr;
  // Nothing marks this second member C as a constructor, so the declaration is refused. No set is
  // made and the locator is flagged as in error; a symbol still comes back, but it is not bound.
  fe_symbol* s = declare_member_symbol(ctor, sk_member_function, &l, false, &set);
  EXPECT_EQ(set, nullptr);
  EXPECT_TRUE(symbol_not_bound(s));
  EXPECT_TRUE(l.state_flags & nls_in_error);
  EXPECT_NE(diagnostics().find("must be a constructor"), std::string::npos) << diagnostics();
}

TEST_F(ClassLookup, FriendListKeepsOneEntryPerFunction) {
  il_type* c = class_type("C");
  fe_symbol* f1 = function("f");
  record_friend_function(c, f1);
  record_friend_function(c, f1);
  fe_symbol* friends = class_symbol_supplement(c)->friends;
  ASSERT_NE(friends, nullptr);
  // A single friend is held through a projection and not as the function itself. A second,
  // different function turns the entry into an overload set, whose members are then chained by
  // next_binding.
  EXPECT_EQ(friends->kind, sk_namespace_projection);
  EXPECT_EQ(friends->next_binding, nullptr) << "the second declaration adds nothing";
  fe_symbol* f2 = alloc_symbol(sk_routine, id("f"), source_position{2, 1});
  record_friend_function(c, f2);
  friends = class_symbol_supplement(c)->friends;
  ASSERT_EQ(friends->kind, sk_overloaded_function);
  int n = 0;
  for (fe_symbol* m = static_cast<fe_symbol*>(friends->data); m; m = m->next_binding) ++n;
  EXPECT_EQ(n, 2);
}

// Argument-dependent lookup over a table of argument types.
TEST_F(ClassLookup, AssociatedNamespacesOfArgumentTypes) {
  il_namespace* n = namespace_named("N");
  il_namespace* other = namespace_named("O");
  il_type* c = nullptr;
  il_type* e = nullptr;
  il_type* inner_enum_owner = nullptr;
  fe_symbol* nf = nullptr;
  push_namespace_scope(n);
  c = class_type("C");
  c->header.symbol->parent = n;
  c->header.parent_scope = n->namespace_scope;
  enter_symbol(scope_stack_depth, c->header.symbol, false);
  inner_enum_owner = class_type("Owner");
  inner_enum_owner->header.symbol->parent = n;
  inner_enum_owner->header.parent_scope = n->namespace_scope;
  nf = function("f");
  pop_scope();
  // O also has an f, so a lookup that searched beyond the associated namespaces would return a
  // second function and fail the count below.
  push_namespace_scope(other);
  function("f");
  pop_scope();
  e = make_type(tk_integer);
  // An enumeration is an integer type with this flag set. E gets no namespace of its own here: it
  // is a member of Owner, and N is reached through that class.
  e->integer.enum_flags |= ief_is_enum;
  fe_symbol* enum_symbol = alloc_symbol(sk_enum, id("E"), source_position{1, 1});
  e->header.symbol = enum_symbol;
  enum_symbol->data = e;
  set_member_parent_class(enum_symbol, nullptr, inner_enum_owner);

  il_type* routine = make_type(tk_routine);
  routine->routine.return_type = get_integer_type(ik_int);
  // The return type is int, so N can come into the function pointer row only through this
  // parameter.
  routine->routine.routine_supplement->first_param = make_param_type(c);
  struct row {
    const char* what;
    il_type* type;
    bool finds;
  } rows[] = {
      {"class of N", c, true},
      {"pointer to array of N::C", make_pointer_type(make_type(tk_array)), true},
      {"function pointer taking N::C", make_pointer_type(routine), true},
      {"enum member of a class of N", e, true},
      {"int", get_integer_type(ik_int), false},
  };
  // The array type is created inside the table and gets its element type only here, so the index
  // must stay that of the pointer-to-array row.
  rows[1].type->pointer.pointee->array.element_type = c;
  for (const row& r : rows) {
    pair_node* types = nullptr;
    collect_associated_types(r.type, &types);
    name_locator l = locator("f");
    symbol_list_node* found = lookup_in_lists(nullptr, &l, types, false);
    bool has_nf = false;
    int count = 0;
    // Both checks are needed: has_nf shows that N::f was found, and a count of 1 rules out O::f as
    // well as a repeated N::f.
    for (symbol_list_node* x = found; x; x = x->next, ++count) has_nf |= x->symbol == nf;
    EXPECT_EQ(has_nf, r.finds) << r.what;
    EXPECT_EQ(count, r.finds ? 1 : 0) << r.what << ": O::f is never associated";
  }
}

TEST_F(ClassLookup, FriendDefinedInClassIsFoundOnlyThroughIt) {
  il_type* c = class_type("C");
  fe_symbol* friend_fn = alloc_symbol(sk_routine, id("g"), source_position{1, 1});
  // The friend is recorded with the class but never entered in a scope, so ordinary lookup does
  // not see it. Only an argument of type C leads to it.
  friend_fn->flags4 |= sf4_hidden;
  record_friend_function(c, friend_fn);
  EXPECT_EQ(find("g"), nullptr);
  pair_node* types = nullptr;
  collect_associated_types(c, &types);
  name_locator l = locator("g");
  symbol_list_node* found = lookup_in_lists(nullptr, &l, types, false);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->symbol, friend_fn);
  // The list must be emptied before the int argument is collected; otherwise the entries for C
  // would still be there and g would be found again.
  types = nullptr;
  collect_associated_types(get_integer_type(ik_int), &types);
  name_locator l2 = locator("g");
  EXPECT_EQ(lookup_in_lists(nullptr, &l2, types, false), nullptr);
}

TEST_F(ClassLookup, TwoArgumentsOfOneNamespaceSearchItOnce) {
  il_namespace* n = namespace_named("N");
  il_type* a = class_type("A");
  il_type* b = class_type("B");
  a->header.symbol->parent = n;
  b->header.symbol->parent = n;
  push_namespace_scope(n);
  fe_symbol* f = function("f");
  pop_scope();
  pair_node* types = nullptr;
  collect_associated_types(a, &types);
  collect_associated_types(b, &types);
  name_locator l = locator("f");
  fe_symbol* ordinary = f;
  // N is associated through both A and B, and f is passed in as the ordinary result too. That
  // makes three ways to reach one function, and the list must hold it once.
  symbol_list_node* found = lookup_in_lists(ordinary, &l, types, false);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->symbol, f);
  EXPECT_EQ(found->next, nullptr) << "the ordinary result is not repeated";
}

}  // namespace
