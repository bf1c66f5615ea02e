/*
 * Checks the relations between types: equivalence, the looser compatibility, layout compatibility,
 * the telling apart of overloads, and the composite of two types. The types are built by hand with
 * small helpers and compared directly, with no source text parsed. The answers depend on the
 * language mode as well as on the flags passed, so several tests repeat a comparison after
 * switching mode. A test that changes the dialect by hand must call load_type_modes before it
 * compares again.
 */
#include "cfe/types/type_compare.h"

#include "cfe/il/il_decls.h"
#include "cfe/names/symbols.h"
#include "cfe/types/layout_fixture.h"

namespace {

class TypeCompare : public LayoutFixture {
 protected:
  // The referenced type is filled in before size and alignment are set, since a typedef takes both
  // from the type it refers to.
  static il_type* typedef_of(il_type* t, const char* name) {
    il_type* td = make_type(tk_typeref);
    td->typeref.referenced_type = t;
    td->header.name = copy_string_to_il(name, true);
    td->typeref.last_typeref_flags |= tlf_named_typedef;
    set_type_size_and_alignment(td);
    return td;
  }
  // An enumeration is an integer type with a flag set, so it shares its kind with the plain
  // integer type but is a separate type object.
  static il_type* enum_of(integer_kind k) {
    il_type* e = make_type(tk_integer);
    e->integer.int_kind = k;
    e->integer.enum_flags |= ief_is_enum;
    set_type_size_and_alignment(e);
    return e;
  }
  // With prototyped false and no parameters this stands for a declaration such as int f(), which
  // in C says nothing about the arguments. The flag is what separates that from a prototype with
  // an empty list.
  static il_type* prototype(il_type* ret, std::initializer_list<il_type*> params, bool prototyped = true) {
    il_type* r = make_type(tk_routine);
    r->routine.return_type = ret;
    for (il_type* p : params) append_param_type(r, make_param_type(p));
    if (prototyped) r->routine.routine_supplement->routine_type_flags |= rtf_flag_b;
    return r;
  }
  // Changes the routine type it is given and returns the same pointer so that calls can be nested.
  // Pass a freshly made type, because a shared one would be altered for its other users.
  static il_type* member_of(il_type* routine, il_type* cls, uint8_t this_qualifiers = 0) {
    routine->routine.routine_supplement->this_class = cls;
    routine->routine.routine_supplement->member_qualifiers = this_qualifiers;
    return routine;
  }
};

TEST_F(TypeCompare, QualifiersAndTypedefs) {
  il_type* i = t_int();
  il_type* ci = typedef_of(make_qualified_type(i, tq_const), "CI");
  EXPECT_FALSE(types_are_equivalent(ci, i, 0));
  EXPECT_TRUE(types_are_equivalent(ci, i, teq_ignore_qualifiers));
  EXPECT_TRUE(types_are_equivalent(typedef_of(i, "I"), i, 0));
  cplusplus();
  il_type* a1 = typedef_of(array_of(make_qualified_type(i, tq_const), 3), "A");
  il_type* a2 = array_of(typedef_of(make_qualified_type(i, tq_const), "B"), 3);
  // The const sits inside the typedef of the array on one side and in the typedef of the element
  // on the other. Both describe an array of 3 const int, so the typedefs must be looked through at
  // each level.
  EXPECT_TRUE(types_are_equivalent(a1, a2, 0));
  EXPECT_FALSE(types_are_equivalent(a1, array_of(i, 3), 0));
  EXPECT_TRUE(types_are_equivalent(a1, array_of(i, 3), teq_ignore_qualifiers));
}

TEST_F(TypeCompare, IntegerRepresentationsAndEnumerations) {
  il_type* i = t_int();
  il_type* l = get_integer_type(ik_long);
  EXPECT_FALSE(types_are_equivalent(i, l, 0));
  // int and long have the same size and signedness on this target, and the lenient flag accepts
  // that. Without it they remain different types.
  EXPECT_TRUE(types_are_equivalent(i, l, teq_lenient_c));
  EXPECT_FALSE(types_are_compatible(i, l, tcf_error_matches));
  fe_settings.language_dialect = dialect_knr_c;
  load_type_modes();
  // The same call with the same flag failed above, so K&R C is what makes the two kinds match
  // here.
  EXPECT_TRUE(types_are_compatible(i, l, tcf_error_matches));
  fe_settings.language_dialect = dialect_c;
  load_type_modes();
  // Compatibility in C lets an enumeration match its integer type, while equivalence does not. In
  // C++ the compatibility goes away as well.
  il_type* e = enum_of(ik_int);
  EXPECT_TRUE(types_are_compatible(e, i, 0));                  // C: an enumeration and its type
  EXPECT_FALSE(types_are_compatible(e, i, tcf_enums_distinct));
  EXPECT_FALSE(types_are_equivalent(e, i, 0));
  EXPECT_TRUE(same_types_for_operands(get_signed_integer_type(ik_int), i));
  cplusplus();
  EXPECT_FALSE(types_are_compatible(e, i, 0));
}

TEST_F(TypeCompare, ArrayBoundsByLanguage) {
  il_type* unknown = array_of(t_int(), 0);
  il_type* ten = array_of(t_int(), 10);
  EXPECT_FALSE(types_are_equivalent(unknown, ten, 0));
  // In C an array of unknown bound is compatible with one of any bound, but two known bounds must
  // agree, as 9 against 10 shows. C++ allows the unknown bound only when the caller passes
  // tcf_unknown_bounds.
  EXPECT_TRUE(types_are_compatible(unknown, ten, 0));
  EXPECT_FALSE(types_are_compatible(array_of(t_int(), 9), ten, 0));
  il_type* vla1 = array_of(t_int(), 0, af_variable_length);
  il_type* vla2 = array_of(t_int(), 0, af_variable_length);
  EXPECT_FALSE(types_are_equivalent(vla1, vla2, 0));
  EXPECT_TRUE(types_are_compatible(vla1, vla2, 0));
  cplusplus();
  EXPECT_FALSE(types_are_compatible(unknown, ten, 0));
  EXPECT_TRUE(types_are_compatible(unknown, ten, tcf_unknown_bounds));
}

TEST_F(TypeCompare, PointersReferencesAndRoutines) {
  il_type* p = make_pointer_type(t_int());
  il_type* r = make_reference_type(t_int());
  EXPECT_FALSE(types_are_equivalent(p, r, 0));
  EXPECT_TRUE(types_are_equivalent(p, r, teq_lenient_c));
  il_type* f = prototype(t_int(), {t_int()});
  il_type* g = prototype(t_int(), {t_int()});
  g->routine.routine_supplement->routine_type_flags_2 |= 0x01;  // noreturn
  // The difference in noreturn is ignored unless the caller asks for it with teq_noreturn.
  EXPECT_TRUE(types_are_equivalent(f, g, 0));
  EXPECT_FALSE(types_are_equivalent(f, g, teq_noreturn));
  EXPECT_FALSE(types_are_equivalent(f, prototype(t_int(), {t_int(), t_int()}), 0));
  EXPECT_FALSE(types_are_equivalent(f, prototype(t_char(), {t_int()}), 0));
}

// A call without a prototype promotes char to int and float to double. A prototype that takes char
// or float therefore cannot agree with an unprototyped declaration, while int and double are
// unchanged by promotion and can.
TEST_F(TypeCompare, PrototypesAgainstUnprototypedDeclarations) {
  il_type* unprototyped = prototype(t_int(), {}, false);
  EXPECT_FALSE(types_are_compatible(prototype(t_int(), {t_char()}), unprototyped, 0));
  EXPECT_TRUE(types_are_compatible(prototype(t_int(), {t_int()}), unprototyped, 0));
  EXPECT_FALSE(types_are_compatible(prototype(t_int(), {get_float_type(fk_float)}), unprototyped, 0));
  EXPECT_TRUE(types_are_compatible(prototype(t_int(), {get_float_type(fk_double)}), unprototyped, 0));
}

TEST_F(TypeCompare, GnuAlignmentMakesTypesDifferent) {
  gnu_c();
  il_type* a = typedef_of(t_int(), "A");
  il_type* b = typedef_of(t_int(), "B");
  EXPECT_TRUE(types_are_equivalent(a, b, 0));
  // The flag marks the alignment as the typedef's own. The two typedefs were equivalent a line
  // earlier, so this change alone makes them differ, for compatibility as well as equivalence.
  a->type_flags |= tf_own_alignment;
  a->alignment = 8;
  EXPECT_FALSE(types_are_equivalent(a, b, 0));
  EXPECT_FALSE(types_are_compatible(a, b, 0));
}

TEST_F(TypeCompare, OverloadsAreDistinguishedOrExplained) {
  cplusplus();
  il_type* cls = make_class(tk_class, {}, 0, false, 0, "C");
  // Wraps a routine type in a routine and a member function symbol, since the check compares a new
  // type with a symbol that is already declared.
  auto existing_routine = [](il_type* type) {
    il_routine* r = make_routine();
    r->type = type;
    fe_symbol* s = alloc_symbol(sk_member_function, nullptr, null_source_position);
    s->data = r;
    return s;
  };
  int message = 0;
  fe_symbol* plain = existing_routine(member_of(prototype(t_int(), {t_int()}), cls));
  // The parameters are the same, and the const on the implicit object alone makes the overload
  // distinct.
  EXPECT_TRUE(routine_overload_is_distinct(member_of(prototype(t_int(), {t_int()}), cls, tq_const), plain,
                                           false, &message));
  // A return type that differs is not enough to overload. Each refusal below sets its own message
  // number, while the accepted cases leave the message unchecked.
  EXPECT_FALSE(routine_overload_is_distinct(member_of(prototype(t_char(), {t_int()}), cls), plain, false,
                                            &message));
  EXPECT_EQ(message, 312);
  EXPECT_FALSE(routine_overload_is_distinct(prototype(t_int(), {t_int()}), plain, false, &message));
  EXPECT_EQ(message, 753);
  il_type* ref_qualified = member_of(prototype(t_int(), {t_int()}), cls);
  // The bit is set on the new type only. With equal parameters, one member having it and the other
  // not is refused with a message of its own.
  ref_qualified->routine.routine_supplement->byte |= 0x40;
  EXPECT_FALSE(routine_overload_is_distinct(ref_qualified, plain, false, &message));
  EXPECT_EQ(message, 2608);
  EXPECT_TRUE(routine_overload_is_distinct(member_of(prototype(t_int(), {t_char()}), cls), plain, false,
                                           &message));
}

TEST_F(TypeCompare, CompositeTypes) {
  il_type* unknown = array_of(t_int(), 0);
  il_type* ten = array_of(t_int(), 10);
  // One of the two operands is returned as it is when it already holds everything, and the order
  // of the arguments does not matter.
  EXPECT_EQ(composite_type(unknown, ten), ten);
  EXPECT_EQ(composite_type(ten, unknown), ten);
  il_type* proto = prototype(t_int(), {t_int()});
  il_type* unproto = prototype(t_int(), {}, false);
  EXPECT_EQ(composite_type(unproto, proto), proto);
  // Pointers to arrays compose through their pointees.
  il_type* p = composite_type(make_pointer_type(unknown), make_pointer_type(ten));
  EXPECT_EQ(pointed_to_type(p), ten);
  // Types with no composite give an error type here and not a null pointer, unlike
  // composite_pointer_type below, whose result must be tested for null.
  EXPECT_EQ(composite_type(t_int(), get_float_type(fk_float))->kind, tk_error);
  cplusplus();
  il_type* ci = make_qualified_type(t_int(), tq_const);
  // The result takes the qualifiers of both pointees, so int* and const int* give const int*.
  il_type* c = composite_pointer_type(make_pointer_type(t_int()), make_pointer_type(ci));
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(types_are_equivalent(c, make_pointer_type(ci), 0));
  EXPECT_EQ(composite_pointer_type(make_pointer_type(t_int()), make_pointer_type(t_char())), nullptr);
}

// int and long match because they have the same size here, while short does not. A void pointer
// matches a char pointer but not an int pointer.
TEST_F(TypeCompare, LayoutCompatibility) {
  EXPECT_TRUE(types_are_layout_compatible(t_int(), get_integer_type(ik_long)));
  EXPECT_FALSE(types_are_layout_compatible(t_int(), get_integer_type(ik_short)));
  EXPECT_TRUE(types_are_layout_compatible(make_pointer_type(get_void_type()), make_pointer_type(t_char())));
  EXPECT_FALSE(types_are_layout_compatible(make_pointer_type(get_void_type()), make_pointer_type(t_int())));
}

}  // namespace
