/*
 * Builds type nodes by hand, field by field, and checks what the type queries answer about them.
 * The helpers wrap a type in typedef or array layers, or hang base-class records on a class, and
 * the tests then ask questions that must look through those layers. Many answers also depend on
 * the global type_modes, which tests flip in mid-body, so the order of the expectations matters.
 * Results that are types or base records are compared by address: the query must return that very
 * node, not an equal one.
 */
#include "cfe/class/base_classes.h"
#include "cfe/types/types.h"

#include "cfe/il/il_shared_types.h"
#include "cfe/il_fixture.h"

namespace {

class TypePredicates : public IlFixture {
 protected:
  // A named typedef layer over t.
  static il_type* typedef_of(il_type* t, const char* name) {
    // Typedefs and cv-qualifications share this node kind. The name and the tlf_named_typedef flag
    // set below are what make this layer a named one.
    il_type* td = make_type(tk_typeref);
    td->typeref.referenced_type = t;
    td->header.name = copy_string_to_il(name, true);
    td->typeref.last_typeref_flags |= tlf_named_typedef;
    return td;
  }
  // Only count and flags are filled in, never a bound flag. With n = 0 and no flags the result
  // therefore reads as an array of unknown bound; a zero-length or variable-length array needs its
  // flag passed.
  static il_type* array_of(il_type* e, uint64_t n, uint8_t array_flags = 0) {
    il_type* a = make_type(tk_array);
    a->array.element_type = e;
    a->array.element_count = n;
    a->array.array_flags = array_flags;
    return a;
  }
};

// typedef const volatile int CVI; typedef CVI T2;
TEST_F(TypePredicates, KindTestsSeeThroughTypedefsAndQualifiers) {
  il_type* i = get_integer_type(ik_int);
  il_type* cvi = typedef_of(make_qualified_type(i, tq_const | tq_volatile), "CVI");
  il_type* t2 = typedef_of(cvi, "T2");
  using Pred = int (*)(const il_type*);
  // The list mixes predicates that hold for int with ones that do not. Comparing each answer for
  // T2 with the answer for plain int catches a layer that hides a property as well as one that
  // invents it.
  const Pred preds[] = {is_integer_type, is_integral_type, is_arithmetic_type, is_scalar_type,
                        is_signed_integer_type, is_pointer_type, is_class_type, is_void_type,
                        is_enum_type, is_floating_point_type};
  for (Pred p : preds) EXPECT_EQ(p(t2), p(i));
  // Three layers come off here, T2, CVI and the unnamed cv typeref, to end at the original int
  // node.
  EXPECT_EQ(skip_typerefs(t2), i);
  EXPECT_EQ(get_type_qualifiers(t2, 1), tq_const | tq_volatile);
  // The first layer that adds a qualifier is the unnamed cv typeref.
  il_type* q = skip_unqualified_typerefs(t2);
  EXPECT_EQ(q->kind, tk_typeref);
  EXPECT_EQ(q->typeref.qualifiers, tq_const | tq_volatile);
  // The outermost layer is already a named typedef, so both functions stop at once and hand back
  // their argument.
  EXPECT_EQ(skip_unnamed_typerefs(t2), t2);
  EXPECT_EQ(skip_typerefs_keep_named(t2), t2);
  EXPECT_TRUE(typeref_chain_has_name(t2));
  // q lies beneath both names and has only int below it, so a walk that starts there meets no
  // name.
  EXPECT_FALSE(typeref_chain_has_name(q));
}

TEST_F(TypePredicates, QualifiersOfArraysDependOnLanguage) {
  // The const belongs to the element, not to the array or its typedef, so it is found only by a
  // walk that goes into the array.
  il_type* ci = make_qualified_type(get_integer_type(ik_int), tq_const);
  il_type* arr = typedef_of(array_of(ci, 3), "A3");
  EXPECT_EQ(get_type_qualifiers(arr, 0), tq_const);  // C++: arrays entered
  EXPECT_EQ(get_type_qualifiers(arr, 1), 0);         // C: not entered
  type_modes.cplusplus = true;
  // This variant takes the choice from type_modes.cplusplus instead of an argument, so the same
  // type answers differently after the switch.
  EXPECT_EQ(get_type_qualifiers_for_language(arr), tq_const);
  type_modes.cplusplus = false;
  EXPECT_EQ(get_type_qualifiers_for_language(arr), 0);
}

TEST_F(TypePredicates, ArrayBoundsAndCounts) {
  il_type* i = get_integer_type(ik_int);
  EXPECT_TRUE(is_unknown_bound_array_type(array_of(i, 0)));
  // A count of 0 is not enough to mean an unknown bound: this flag marks an array that was really
  // written with a zero.
  EXPECT_FALSE(is_unknown_bound_array_type(array_of(i, 0, af_written_as_zero)));
  il_type* bounded = array_of(i, 0);
  // The count stays 0, yet the flag alone takes the array out of the unknown-bound group. The same
  // node then serves as a dependent bound level, which must be found one level down, inside an
  // array of 2.
  bounded->array.bound_flags = abf_constant_bound;
  EXPECT_FALSE(is_unknown_bound_array_type(bounded));
  EXPECT_TRUE(array_has_dependent_bound_level(array_of(bounded, 2)));
  EXPECT_TRUE(array_has_zero_bound_level(array_of(array_of(i, 0, af_written_as_zero), 2)));

  // The innermost call is the last dimension, so this is int[2][3][4] with 2 * 3 * 4 = 24
  // elements.
  il_type* a234 = array_of(array_of(array_of(i, 4), 3), 2);
  EXPECT_EQ(array_total_element_count(a234), 24u);
  // An outer count of 0 makes the whole product 0, whatever the inner levels hold.
  EXPECT_EQ(array_total_element_count(array_of(array_of(i, 3), 0)), 0u);
  EXPECT_EQ(array_innermost_element_type(a234), i);
  EXPECT_EQ(type_without_array_levels(a234), i);
  EXPECT_EQ(type_without_array_levels(i), i);
  il_type* where = nullptr;
  il_type* vla = array_of(i, 0, af_variable_length);
  // Only the inner level is variable, so the query has to descend past the array of 2, and where
  // receives the inner node, not the type passed in.
  EXPECT_TRUE(array_type_is_variable_length(array_of(vla, 2), &where));
  EXPECT_EQ(where, vla);
}

TEST_F(TypePredicates, ReferenceAndHandleFlavours) {
  il_type* i = get_integer_type(ik_int);
  il_type* tracking = make_tracking_reference_type(i);
  // A tracking reference counts as a reference and passes the joint handle test, but must fail the
  // handle, native reference and pointer tests, so callers cannot use one of these in place of
  // another.
  EXPECT_TRUE(is_reference_type(tracking));
  EXPECT_TRUE(is_tracking_reference_type(tracking));
  EXPECT_TRUE(is_handle_or_tracking_reference_type(tracking));
  EXPECT_FALSE(is_handle_type(tracking));
  EXPECT_FALSE(is_native_reference_type(tracking));
  EXPECT_FALSE(is_pointer_type(tracking));

  il_type* lref = make_reference_type(i);
  il_type* rref = make_rvalue_reference_type(i);
  EXPECT_TRUE(is_lvalue_reference_type(lref));
  EXPECT_FALSE(is_lvalue_reference_type(rref));
  EXPECT_TRUE(is_rvalue_reference_type(rref));
  EXPECT_TRUE(is_non_rvalue_reference_type(lref));
  EXPECT_FALSE(is_scalar_type(lref));
  // The same-flavor tests do not tell lvalue from rvalue references, nor, further down, plain from
  // interior pointers; use the narrower predicates for that.
  EXPECT_TRUE(reference_types_same_flavor(lref, rref));

  il_type* p = make_pointer_type(i);
  il_type* ip = make_interior_ptr_type(i);
  EXPECT_TRUE(is_plain_pointer_type(p));
  EXPECT_TRUE(is_pointer_type(ip));
  EXPECT_FALSE(is_plain_pointer_type(ip));
  EXPECT_TRUE(pointer_types_same_flavor(p, ip));
  EXPECT_TRUE(is_pointer_to_object_type(p));
  EXPECT_TRUE(is_pointer_to_unqualified_void_type(make_pointer_type(get_void_type())));
  // The qualifier that matters is on the pointee: a pointer to const void is refused.
  EXPECT_FALSE(is_pointer_to_unqualified_void_type(
      make_pointer_type(make_qualified_type(get_void_type(), tq_const))));
  EXPECT_EQ(pointed_to_type(typedef_of(p, "P")), i);
}

TEST_F(TypePredicates, EnumerationsAndCharacters) {
  // An enumeration is an integer node with an enum flag. Kind tests such as is_integer_type accept
  // it outright, while the stricter ones go by the flags and the language mode.
  il_type* e = make_type(tk_integer);
  e->integer.int_kind = ik_unsigned_int;
  e->integer.enum_flags = ief_is_enum;
  EXPECT_TRUE(is_integer_type(e));
  EXPECT_TRUE(is_arithmetic_type(e));
  EXPECT_FALSE(is_integral_type(e));
  type_modes.enums_count_as_integral = true;
  EXPECT_TRUE(is_integral_type(e));
  // Switched back so that the expectations below do not run with enums counted as integral.
  type_modes.enums_count_as_integral = false;
  // This must be asked before C++ mode is turned on, since the same node is refused right after.
  EXPECT_TRUE(is_arithmetic_no_cpp_enum_type(e));
  type_modes.cplusplus = true;
  EXPECT_FALSE(is_arithmetic_no_cpp_enum_type(e));
  EXPECT_TRUE(is_unscoped_enum_type(e));
  // The scoped flag is added to ief_is_enum, not put in its place, so the node is still an enum
  // but drops out of both groups that admit only unscoped ones.
  e->integer.enum_flags |= ief_scoped_enum;
  EXPECT_FALSE(is_integral_or_unscoped_enum_type(e));
  EXPECT_FALSE(is_arithmetic_non_scoped_enum_type(e));

  EXPECT_TRUE(is_plain_char_type(get_integer_type(ik_char)));
  EXPECT_FALSE(is_plain_char_type(get_integer_type(ik_signed_char)));
  EXPECT_TRUE(is_narrow_char_type(get_integer_type(ik_unsigned_char)));
  EXPECT_FALSE(is_narrow_char_type(get_bool_type()));
  EXPECT_TRUE(is_bool_type(get_bool_type()));
  // wchar_t without the keyword is the target's wchar_t integer kind.
  EXPECT_TRUE(is_char_or_wchar_t_type(get_integer_type(ik_unsigned_short)));
  EXPECT_FALSE(is_char_or_wchar_t_type(get_integer_type(ik_short)));
  // With the keyword on, unsigned short is an ordinary integer again and only the distinct wchar_t
  // type qualifies.
  type_modes.wchar_t_is_keyword = true;
  EXPECT_FALSE(is_char_or_wchar_t_type(get_integer_type(ik_unsigned_short)));
  EXPECT_TRUE(is_char_or_wchar_t_type(get_distinct_wchar_t_type()));
  EXPECT_TRUE(is_wchar_t_array_type(make_string_array_type(1, 4)));
  EXPECT_TRUE(is_character_array_type(make_char_array_type(3)));
  EXPECT_TRUE(is_ptrdiff_t_kind_type(get_integer_type(ik_int)));
}

TEST_F(TypePredicates, NullptrFlavoursAndObjectTypes) {
  // There are two nullptr types. The general test accepts both, and the incomplete test singles
  // out the decltype one.
  EXPECT_TRUE(is_nullptr_type(get_nullptr_type()));
  EXPECT_TRUE(is_nullptr_type(get_decltype_nullptr_type()));
  EXPECT_TRUE(is_std_nullptr_t_type(get_nullptr_type()));
  EXPECT_TRUE(is_incomplete_nullptr_type(get_decltype_nullptr_type()));
  EXPECT_FALSE(is_incomplete_nullptr_type(get_nullptr_type()));

  il_type* s = make_type(tk_struct);
  EXPECT_TRUE(is_incomplete_type(s));
  EXPECT_FALSE(is_object_type(s));  // C: incomplete types are not object types
  type_modes.cplusplus = true;
  // In C++ mode the undefined struct becomes an object type although it is still incomplete, so
  // code that needs its layout must ask is_complete_object_type.
  EXPECT_TRUE(is_object_type(s));
  EXPECT_FALSE(is_complete_object_type(s));
  EXPECT_FALSE(is_object_type(make_reference_type(get_integer_type(ik_int))));
  EXPECT_FALSE(is_object_type(get_void_type()));
  EXPECT_FALSE(is_object_type(make_routine_type(get_void_type())));
  EXPECT_TRUE(is_aggregate_type(make_char_array_type(2)));
  EXPECT_TRUE(is_literal_type(get_integer_type(ik_long)));
  EXPECT_FALSE(is_literal_type(s));
}

TEST_F(TypePredicates, ClassFlagsAndBases) {
  il_type* base = make_type(tk_class);
  il_type* derived = make_type(tk_class);
  il_base_class* b = make_base_class();
  b->base = base;
  b->base_flags = bcf_direct | bcf_virtual;
  derived->class_part.class_supplement->base_classes = b;
  // The searches take the derived class first and return the record that links the two, not the
  // base class. With the arguments swapped there is nothing to find.
  EXPECT_EQ(find_direct_base_class(derived, base), b);
  EXPECT_EQ(find_virtual_base_record(derived, base), b);
  EXPECT_EQ(find_direct_base_class(base, derived), nullptr);
  derived->class_part.class_flags[ccf_class] = 0x01 | 0x08;
  // Asked of a typedef, so the query has to reach the class behind it before it reads the flags.
  EXPECT_TRUE(is_abstract_class_type(typedef_of(derived, "D")));
  EXPECT_TRUE(class_has_virtual_function_table(derived));
  EXPECT_TRUE(is_class_or_struct_type(derived));
  // A base clause belongs to a definition; a declared class has none until
  // it is complete or known empty.
  EXPECT_TRUE(type_has_definition(derived));
  il_type* declared = make_type(tk_class);
  declared->type_flags |= tf_incomplete;
  EXPECT_FALSE(type_has_definition(declared));
  declared->class_part.class_flags[ccf_marks] |= 0x40;  // empty class
  // tf_incomplete is still set at this point; the empty-class mark outweighs it.
  EXPECT_TRUE(type_has_definition(declared));
}

TEST_F(TypePredicates, VectorsAndComponents) {
  il_type* v = get_vector_type(vk_boolean_short);
  EXPECT_EQ(vector_element_type(v), get_integer_type(ik_short));
  // The element type of a boolean short vector is signed short, but its representative is the
  // unsigned short vector, so the two queries must not be mixed.
  EXPECT_EQ(vector_boolean_kind_representative(v), get_vector_type(vk_unsigned_short));
  EXPECT_TRUE(is_float_vector_type(get_vector_type(vk_float)));
  EXPECT_EQ(vecreg_to_vector_type(get_vecreg_type(vregk_float)), get_vector_type(vk_float));
  // Despite the register kind's name, the elements are unsigned int.
  EXPECT_EQ(vector_element_type(get_vecreg_type(vregk_unsigned_long)),
            get_integer_type(ik_unsigned_int));
  EXPECT_EQ(v->size, 16u);

  il_type* i = get_integer_type(ik_int);
  il_type* pp = make_pointer_type(make_pointer_type(i));
  EXPECT_EQ(innermost_nonderived_type(pp), i);
  // Starts at a value the function should not leave, so the check for 0 proves that it was written
  // even though the result is null.
  int has = -1;
  EXPECT_EQ(derived_type_component(i, &has), nullptr);
  EXPECT_EQ(has, 0);
}

}  // namespace

namespace {

class TypeBases : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    // Base lookups answer null outside C++, so the mode is turned on here, after the parent's
    // set-up has run.
    type_modes.cplusplus = true;
  }
  // A defined class (the empty-class flag stands for a definition).
  static il_type* defined_class() {
    il_type* c = make_type(tk_class);
    c->class_part.class_flags[ccf_marks] |= 0x40;
    return c;
  }
  // Appends at the tail, so records stand in the order of the calls, which the ambiguity test
  // relies on. Nothing is inherited automatically: a caller that wants an indirect base listed
  // must add it itself, without bcf_direct.
  static il_base_class* add_base(il_type* derived, il_type* base, uint8_t flags) {
    il_base_class* b = make_base_class();
    b->base = base;
    b->base_flags = flags;
    il_base_class** link = &derived->class_part.class_supplement->base_classes;
    while (*link) link = &(*link)->next;
    *link = b;
    return b;
  }
};

TEST_F(TypeBases, BaseClassQueries) {
  il_type* a = defined_class();
  il_type* b = defined_class();
  il_type* c = defined_class();
  il_type* unrelated = defined_class();
  il_base_class* ab = add_base(b, a, bcf_direct);
  add_base(c, b, bcf_direct);
  // The list of c is flat and names a beside b, so looking up a gives c's own record, not the one
  // that belongs to b.
  il_base_class* ca = add_base(c, a, 0);  // indirect, through b
  EXPECT_EQ(find_base_class(b, a), ab);
  EXPECT_EQ(find_base_class(c, a), ca);
  EXPECT_EQ(find_base_class(a, b), nullptr);
  EXPECT_TRUE(is_same_or_base_class(a, c));
  // A class counts as its own base here, but the relation does not run backwards from base to
  // derived.
  EXPECT_TRUE(is_same_or_base_class(c, c));
  EXPECT_FALSE(is_same_or_base_class(c, a));
  EXPECT_TRUE(classes_are_related(c, a));
  EXPECT_FALSE(classes_are_related(unrelated, a));
  // A type that is not a class gives a plain false, not an error.
  EXPECT_FALSE(classes_are_related(get_integer_type(ik_int), a));
  // Bases are a C++ matter.
  type_modes.cplusplus = false;
  EXPECT_EQ(find_base_class(b, a), nullptr);
}

TEST_F(TypeBases, AmbiguousIndirectBaseYieldsToDirectOneUnderMicrosoftBugs) {
  il_type* a = defined_class();
  il_type* d = defined_class();
  il_base_class* indirect = add_base(d, a, bcf_ambiguous);
  il_base_class* direct = add_base(d, a, bcf_direct);
  // Both records name the same base, and by default the earlier one is returned although it is
  // ambiguous. The switch below makes the search pass over it to the direct record.
  EXPECT_EQ(find_base_class(d, a), indirect);
  fe_settings.sw[opt_microsoft_bugs] = 1;
  EXPECT_EQ(find_base_class(d, a), direct);
}

TEST_F(TypeBases, DerivationPathsReachBases) {
  il_type* a = defined_class();
  il_type* b = defined_class();
  il_type* c = defined_class();
  il_base_class* cb = add_base(c, b, bcf_direct);
  il_base_class* ca = add_base(c, a, 0);
  // cb's path passes through ca.
  cb->via = ca;
  cb->derivation_flags = bdf_made | bdf_main;
  // The arguments are base records, not types. A record reaches itself, and cb reaches ca over
  // via, but nothing leads from ca back to cb.
  EXPECT_TRUE(class_derives_from(cb, cb));
  EXPECT_TRUE(class_derives_from(cb, ca));
  EXPECT_FALSE(class_derives_from(ca, cb));
}

TEST_F(TypeBases, OwnAlignmentIsRecordedOnceWithAWarningAfter) {
  il_type* td = make_type(tk_typeref);
  td->typeref.referenced_type = get_integer_type(ik_int);
  // Without an alignment of its own, the typedef passes on the 4 of int.
  EXPECT_EQ(type_alignment(td), 4u);
  // The counter is global, so the checks compare against its value here, not against zero.
  int warnings = warning_count;
  set_type_alignment_attribute(&null_source_position, td, 16);
  EXPECT_EQ(warning_count, warnings);
  EXPECT_EQ(type_alignment(td), 16u);
  EXPECT_TRUE(type_has_own_alignment(td));
  il_type* outer = make_qualified_type(td, tq_const);
  // The const layer has no alignment of its own, so the 16 of td shows through it; the largest
  // value on the chain is also 16, against 4 for int.
  EXPECT_EQ(type_alignment(outer), 16u);
  EXPECT_EQ(max_alignment_along_typerefs(outer), 16u);
  set_type_alignment_attribute(&null_source_position, td, 8);
  EXPECT_EQ(warning_count, warnings + 1);
  // The last attribute wins, not the largest: 8 replaces 16, at the price of one warning.
  EXPECT_EQ(type_alignment(td), 8u);
}

}  // namespace
