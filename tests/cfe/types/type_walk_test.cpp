/*
 * Checks the functions that search a type's structure for dependent parts, errors and
 * variable-length bounds, and those that copy or rebuild types. The searches must reach through
 * pointers, return types, parameters, template arguments and array bounds. For the rebuilding
 * functions the identity of the result matters as much as its contents: some cases must return the
 * very type passed in, others a separate object that can be changed without affecting the source.
 * Language mode is switched within tests where the answer depends on it.
 */
#include "cfe/types/type_walk.h"

#include "cfe/driver/nesting.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/names/symbols.h"
#include "cfe/types/layout_fixture.h"

namespace {

class TypeWalk : public LayoutFixture {
 protected:
  static il_type* template_param(int depth, int index) {
    il_type* p = make_type(tk_template_param);
    p->template_param.param_supplement->depth = depth;
    p->template_param.param_supplement->index = index;
    return p;
  }
  // Makes a new routine type with its own parameter nodes, in the order given, so a test can
  // modify it freely.
  static il_type* routine(il_type* ret, std::initializer_list<il_type*> params) {
    il_type* r = make_type(tk_routine);
    r->routine.return_type = ret;
    for (il_type* p : params) append_param_type(r, make_param_type(p));
    return r;
  }
};

TEST_F(TypeWalk, DependentTypes) {
  cplusplus();
  il_type* t = template_param(1, 1);
  EXPECT_TRUE(is_dependent_type(routine(t, {})));
  EXPECT_TRUE(is_dependent_type(make_pointer_type(routine(t_int(), {t}))));
  EXPECT_FALSE(is_dependent_type(array_of(t_int(), 10)));
  // The class itself has no dependent member; it is dependent through its template argument.
  il_type* instance = make_class(tk_class, {});
  il_template_arg* arg = make_template_arg(tak_type);
  arg->value = t;
  instance->class_part.class_supplement->template_args = arg;
  EXPECT_TRUE(is_dependent_type(instance));
  // Here the element type is plain int and the dependence sits in the bound constant.
  il_type* bound = make_type(tk_array);
  bound->array.element_type = t_int();
  bound->array.bound_flags = abf_constant_bound;
  il_constant* c = alloc_constant(ck_template_param);
  bound->array.bound_constant_ref = c;
  EXPECT_TRUE(is_dependent_type(bound));
  il_type* p = make_pointer_type(t);
  // The first call works out the answer and records that it is known in type_flags; the repeated
  // call must agree with it once that flag is set.
  EXPECT_TRUE(is_dependent_type_cached(p));
  EXPECT_TRUE(p->type_flags & tf_dependence_known);
  EXPECT_TRUE(is_dependent_type_cached(p));
  EXPECT_EQ(find_template_param_in_type(p, t), t);
  EXPECT_EQ(find_template_param_in_type(make_pointer_type(t_int()), t), nullptr);
  // The routine below is built anew and checked with the uncached function, so no answer stored
  // under C++ can interfere.
  fe_settings.language_dialect = dialect_c;
  load_type_modes();
  EXPECT_FALSE(is_dependent_type(routine(t, {})));  // C has no dependent types
}

TEST_F(TypeWalk, ErrorsAndVariableLengthArrays) {
  // The error is in the second parameter, so a search that stopped at the return type or first
  // parameter would miss it.
  EXPECT_TRUE(type_contains_error(routine(t_int(), {t_char(), get_error_type()})));
  EXPECT_FALSE(type_contains_error(routine(t_int(), {t_char()})));
  il_type* vla = array_of(t_int(), 0, af_variable_length);
  EXPECT_TRUE(type_involves_vla(make_pointer_type(vla)));
  // A variable-length array counts as unspecified until af_has_vla_dimension is set, so setting
  // that flag reverses the answer for the same type.
  EXPECT_TRUE(type_has_unspecified_vla_bound(vla));
  vla->array.array_flags |= af_has_vla_dimension;
  EXPECT_FALSE(type_has_unspecified_vla_bound(vla));
  il_type* unspecified = make_vla_bounds_unspecified(vla);
  // The result has to be a different object, as the given type is in use with its dimension.
  EXPECT_NE(unspecified, vla);
  EXPECT_TRUE(type_has_unspecified_vla_bound(unspecified));
}

TEST_F(TypeWalk, RebuildingAndStrippingTypedefs) {
  il_type* td = make_type(tk_typeref);
  td->typeref.referenced_type = t_int();
  td->header.name = copy_string_to_il("T", true);
  td->typeref.last_typeref_flags |= tlf_named_typedef;
  il_type* p = make_pointer_type(make_qualified_type(td, tq_const));
  // Stripping const T * must lose the name T but not the const. The qualifier is itself held by a
  // typeref, so the pointee is still tk_typeref, now without a name, and leads to int.
  il_type* stripped = strip_typedefs(p);
  EXPECT_EQ(pointed_to_type(stripped)->kind, tk_typeref);
  EXPECT_EQ(skip_typerefs(pointed_to_type(stripped)), t_int());
  EXPECT_EQ(pointed_to_type(stripped)->header.name, nullptr);
  EXPECT_EQ(get_type_qualifiers(pointed_to_type(stripped), 1), tq_const);
  // With no typedef inside, the type comes back as it was. Comparing addresses works because
  // make_pointer_type yields the same object each time for int.
  EXPECT_EQ(strip_typedefs(make_pointer_type(t_int())), make_pointer_type(t_int()));
}

// Deeply nested types are walked without overflowing the compilation
// thread's stack.
TEST_F(TypeWalk, DeepTypesAreWalkedOnTheCompilationStack) {
  struct job {
    il_type* type = nullptr;
    // The value -1 is neither of the answers, so a job that never ran cannot pass for one that
    // did.
    int found = -1;
  } j;
  // The error type lies beneath 100000 pointers, so the walk finds it only by going all the way
  // down.
  il_type* t = get_error_type();
  for (int i = 0; i < 100000; ++i) t = make_pointer_type(t);
  j.type = t;
  // The lambda has no captures, so the job travels through the void pointer. Since j is a local
  // that is read right afterwards, the call must not return before the job is done.
  run_with_large_stack([](void* arg) {
    auto* jj = static_cast<job*>(arg);
    jj->found = type_contains_error(jj->type);
  }, &j);
  EXPECT_EQ(j.found, 1);
}

// Derives from TypeWalk to reuse its routine helper.
class TypeCopies : public TypeWalk {};

TEST_F(TypeCopies, RoutineCopiesOwnTheirParameters) {
  il_type* r = routine(t_int(), {t_char()});
  il_type* copy = make_type(tk_routine);
  copy_type_into(r, copy, true);
  ASSERT_NE(copy->routine.routine_supplement, r->routine.routine_supplement);
  // Changing the parameter in the copy must leave r at char, which fails if the two share
  // parameter nodes.
  copy->routine.routine_supplement->first_param->type = t_int();
  EXPECT_EQ(r->routine.routine_supplement->first_param->type, t_char());
  // Without default arguments there is nothing to remove, so no copy is made. Once the flag is set
  // below, a separate type without it is returned.
  EXPECT_EQ(routine_type_without_default_args(r), r);
  r->routine.routine_supplement->first_param->param_flags[0] |= ptf_has_default_arg;
  il_type* without = routine_type_without_default_args(r);
  ASSERT_NE(without, r);
  EXPECT_FALSE(without->routine.routine_supplement->first_param->param_flags[0] & ptf_has_default_arg);
}

TEST_F(TypeCopies, QualifiersAndMain) {
  il_type* ci = make_qualified_type(t_int(), tq_const);
  EXPECT_EQ(remove_type_qualifiers(ci), t_int());
  il_type* td = make_type(tk_typeref);
  td->typeref.referenced_type = t_int();
  td->header.name = copy_string_to_il("T", true);
  // A typedef without qualifiers is returned as it is, not resolved to int.
  EXPECT_EQ(remove_type_qualifiers(td), td);
  cplusplus();
  il_type* cls = make_class(tk_class, {{t_int(), "x"}});
  // A const class rvalue keeps its qualifier, which shows as the typeref carrying it, while a
  // const int rvalue becomes plain int.
  EXPECT_EQ(rvalue_type(make_qualified_type(cls, tq_const))->kind, tk_typeref);
  EXPECT_EQ(rvalue_type(ci), t_int());
  il_routine* main_routine = make_routine();
  main_routine->header.name = copy_string_to_il("main", true);
  main_routine->header.symbol = alloc_symbol(sk_routine, nullptr, null_source_position);
  EXPECT_TRUE(is_main_routine(main_routine));
  il_scope* ns = make_scope(sck_namespace, 1, nullptr);
  // The name alone does not make a routine main: moved into a namespace, the same routine no
  // longer qualifies.
  main_routine->header.parent_scope = ns;
  EXPECT_FALSE(is_main_routine(main_routine));
}

TEST_F(TypeCopies, CopyConstructors) {
  cplusplus();
  il_type* cls = make_class(tk_class, {{t_int(), "x"}}, 0, false, 0, "C");
  il_routine* ctor = make_routine();
  ctor->special_kind = sfk_constructor;
  ctor->type = routine(get_void_type(), {make_reference_type(make_qualified_type(cls, tq_const))});
  // Receives the qualifiers of the referenced class, here the const of const C&.
  uint8_t q = 0;
  EXPECT_TRUE(is_copy_constructor(ctor, cls, false, &q, false));
  EXPECT_EQ(q, tq_const);
  il_routine* by_value = make_routine();
  by_value->special_kind = sfk_constructor;
  // Taking the class by value does not count, since passing the argument would itself need a copy.
  by_value->type = routine(get_void_type(), {cls});
  EXPECT_FALSE(is_copy_constructor(by_value, cls, false, &q, false));
  il_routine* dflt = make_routine();
  dflt->special_kind = sfk_constructor;
  dflt->type = routine(get_void_type(), {});
  EXPECT_TRUE(is_default_constructor(dflt, false));
}

}  // namespace
