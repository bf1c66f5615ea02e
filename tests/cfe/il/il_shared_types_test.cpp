/*
 * Checks that equal requests for a type yield one shared object, so that types can be compared by
 * pointer. Types derived from a base, such as pointers and qualified forms, are kept on the base's
 * `derived_types` list, which a lookup may reorder and the end of a unit may purge. Other tests
 * cover sizes, routine types and their parameters, reference collapsing and the calling convention
 * of generic routines. Several tests change `type_modes` or the signedness table halfway, so the
 * requests before and after such a line are made under different settings.
 */
#include "cfe/il/il_shared_types.h"
#include "cfe/types/type_sizes.h"

#include "cfe/types/types.h"
#include "cfe/il_fixture.h"

namespace {

using SharedTypes = IlFixture;

TEST_F(SharedTypes, BasicTypesAreOneObjectPerRequest) {
  for (int k = 0; k < integer_kind_count; ++k) {
    integer_kind ik = static_cast<integer_kind>(k);
    EXPECT_EQ(get_integer_type(ik), get_integer_type(ik));
    EXPECT_EQ(get_integer_type(ik)->integer.int_kind, ik);
    // Spelling variants are distinct types.
    EXPECT_NE(get_integer_type(ik), get_signed_integer_type(ik));
    EXPECT_NE(get_sized_integer_type(ik), get_signed_sized_integer_type(ik));
  }
  EXPECT_EQ(get_float_type(fk_double), get_float_type(fk_double));
  EXPECT_NE(get_float_type(fk_double), get_complex_type(fk_double));
  EXPECT_EQ(get_void_type(), get_void_type());
  EXPECT_EQ(get_error_type(), get_error_type());
  EXPECT_EQ(get_bool_type(), get_bool_type());
  EXPECT_EQ(get_vector_type(vk_float), get_vector_type(vk_float));
  EXPECT_NE(get_nullptr_type(), get_decltype_nullptr_type());
  // Has to come before the first request for the type: the query only reports and must not create
  // what it asks about.
  EXPECT_FALSE(complex_type_exists(fk_float));
  get_complex_type(fk_float);
  EXPECT_TRUE(complex_type_exists(fk_float));
}

TEST_F(SharedTypes, BasicTypeSizesFollowTheTarget) {
  // The expected numbers belong to the target, not the host: long and pointers take 4 bytes, and
  // wchar_t takes 2.
  EXPECT_EQ(get_integer_type(ik_long)->size, 4u);
  EXPECT_EQ(get_integer_type(ik_long_long)->alignment, 8u);
  EXPECT_EQ(get_float_type(fk_long_double)->size, 8u);
  // Two float parts of 4 bytes each.
  EXPECT_EQ(get_complex_type(fk_float)->size, 8u);
  EXPECT_EQ(make_pointer_type(get_integer_type(ik_char))->size, 4u);
  EXPECT_EQ(get_bool_type()->size, 1u);
  EXPECT_EQ(get_distinct_wchar_t_type()->size, 2u);
  EXPECT_TRUE(get_void_type()->type_flags & tf_incomplete);
}

TEST_F(SharedTypes, BasicTypesJoinThePerKindListButErrorTypeDoesNot) {
  il_type* i = get_integer_type(ik_int);
  // Requested before the walk, so its absence from the list cannot come from its never having been
  // made.
  il_type* e = get_error_type();
  il_kind_list& list = il_kind_lists_of(nullptr)[iek_type];
  bool found_int = false, found_error = false;
  for (void* t = list.head; t; t = il_next_of_kind(t)) {
    found_int |= t == i;
    found_error |= t == e;
  }
  EXPECT_TRUE(found_int);
  EXPECT_FALSE(found_error);
}

TEST_F(SharedTypes, DerivedTypesAreSharedPerBase) {
  il_type* i = get_integer_type(ik_int);
  il_type* p = make_pointer_type(i);
  EXPECT_EQ(make_pointer_type(i), p);
  // The pointer modifier is part of the lookup key, so a modified pointer is a separate type that
  // is shared in its own right.
  EXPECT_NE(make_pointer_type(i, psf_ptr64), p);
  EXPECT_EQ(make_pointer_type(i, psf_ptr64), make_pointer_type(i, psf_ptr64));
  EXPECT_EQ(make_reference_type(i), make_reference_type(i));
  EXPECT_NE(make_reference_type(i), make_rvalue_reference_type(i));
  EXPECT_EQ(make_handle_type(i), make_handle_type(i));
  il_type* cls = make_type(tk_class);
  il_type* pm = make_ptr_to_member_type(i, cls);
  EXPECT_EQ(make_ptr_to_member_type(i, cls), pm);
  // The class counts in the lookup as much as the member type does.
  EXPECT_NE(make_ptr_to_member_type(i, make_type(tk_class)), pm);
  EXPECT_EQ(pm->size, 4u);

  // A hit that is not first moves to the front of the derivation list.
  il_type* cv = make_qualified_type(i, tq_volatile);
  // A new derivation goes in at the head, which pushes `p` back and sets up the case that the next
  // lookup tests.
  EXPECT_EQ(i->derived_types->derived, cv);
  EXPECT_EQ(make_pointer_type(i), p);
  EXPECT_EQ(i->derived_types->derived, p);
}

TEST_F(SharedTypes, QualifyingCollapsesUnnamedLayers) {
  il_type* i = get_integer_type(ik_int);
  il_type* ci = make_qualified_type(i, tq_const);
  EXPECT_EQ(ci->kind, tk_typeref);
  EXPECT_EQ(ci->typeref.referenced_type, i);
  EXPECT_EQ(make_qualified_type(i, tq_const), ci);
  EXPECT_EQ(make_qualified_type(ci, tq_const), ci);  // nothing new asked
  // The qualifiers are merged over `i` instead of stacking a volatile layer on the const one.
  // Adding them in the opposite order therefore ends at the same object.
  il_type* cvi = make_qualified_type(ci, tq_volatile);
  EXPECT_EQ(cvi->typeref.qualifiers, tq_const | tq_volatile);
  EXPECT_EQ(cvi->typeref.referenced_type, i);
  EXPECT_EQ(make_qualified_type(make_qualified_type(i, tq_volatile), tq_const), cvi);
  EXPECT_EQ(cvi->size, 4u);
}

TEST_F(SharedTypes, ReferencesOnlyTakeRestrict) {
  il_type* r = make_reference_type(get_integer_type(ik_int));
  // const is dropped for a reference, which leaves nothing to add, so the operand itself comes
  // back.
  EXPECT_EQ(make_qualified_type(r, tq_const), r);
  // Only restrict survives from this pair, which is enough to need a new layer.
  il_type* rr = make_qualified_type(r, tq_const | tq_restrict);
  EXPECT_NE(rr, r);
  EXPECT_EQ(rr->typeref.qualifiers, tq_restrict);
}

TEST_F(SharedTypes, QualifiedArrayIsRebuiltOverQualifiedElements) {
  il_type* i = get_integer_type(ik_int);
  il_type* a = make_type(tk_array);
  a->array.element_type = i;
  a->array.element_count = 5;
  // Needs the element type and count set above; 5 elements of 4 bytes give the 20 that the rebuilt
  // array must also have.
  set_type_size_and_alignment(a);
  il_type* ca = make_qualified_type(a, tq_const);
  ASSERT_EQ(ca->kind, tk_array);
  EXPECT_NE(ca, a);
  EXPECT_EQ(ca->array.element_count, 5u);
  // The qualifier moves to the elements, and the element type is the same shared const int that a
  // direct request yields.
  EXPECT_EQ(ca->array.element_type, make_qualified_type(i, tq_const));
  EXPECT_EQ(ca->size, 20u);
  // The rebuilt array records where it came from.
  ASSERT_NE(ca->derived_types, nullptr);
  EXPECT_EQ(ca->derived_types->code, dc_qualified_array_origin);
  EXPECT_EQ(ca->derived_types->derived, a);
  type_modes.cplusplus = true;
  EXPECT_EQ(get_type_qualifiers(ca, 0), tq_const);
}

TEST_F(SharedTypes, OppositeSignednessOfPlainCharFollowsTheSetting) {
  EXPECT_EQ(get_opposite_signedness_integer_type(ik_char), get_integer_type(ik_unsigned_char));
  // Plain char is signed up to here, so its opposite was unsigned char. Once it is unsigned, the
  // opposite becomes signed char.
  integer_kind_is_signed[ik_char] = 0;
  reset_integer_limits();
  EXPECT_EQ(get_opposite_signedness_integer_type(ik_char), get_integer_type(ik_signed_char));
  // Types with a fixed signedness are unaffected by the change to plain char.
  EXPECT_EQ(get_opposite_signedness_integer_type(ik_long), get_integer_type(ik_unsigned_long));
  // This kind has no counterpart, so the request returns it unchanged.
  EXPECT_EQ(get_opposite_signedness_integer_type(ik_vectorfloat),
            get_integer_type(ik_vectorfloat));
}

TEST_F(SharedTypes, StringArrayTypesShareOnlyInMultiUnitMode) {
  il_type* a = make_string_array_type(0, 6);
  // Outside multi-unit mode each request makes a new array type, even for equal arguments.
  EXPECT_NE(make_string_array_type(0, 6), a);
  type_modes.multi_unit = true;
  il_type* b = make_string_array_type(0, 6);
  EXPECT_EQ(make_string_array_type(0, 6), b);
  EXPECT_NE(make_string_array_type(1, 6), b);
  // Length decides as well: 6 elements are shared in this mode, but 81 are not.
  EXPECT_NE(make_string_array_type(0, 81), make_string_array_type(0, 81));
  EXPECT_EQ(b->size, 6u);
  EXPECT_EQ(make_string_array_type(1, 3)->size, 6u);  // wchar_t is 2 bytes
  type_modes.string_literals_are_const = true;
  // Uses a length not requested before, so no array type made ahead of the const setting can be
  // handed back.
  EXPECT_EQ(get_type_qualifiers(make_string_array_type(0, 90), 0), tq_const);
}

TEST_F(SharedTypes, UnsharedDerivationsArePurgedAtTheEndOfTheUnit) {
  il_type* i = get_integer_type(ik_int);
  // A pointer to member of a non-class operand stays with its unit.
  il_type* pm = make_ptr_to_member_type(i, get_integer_type(ik_char));
  ASSERT_NE(i->derived_types, nullptr);
  EXPECT_TRUE(i->derived_types->unshared);
  // Goes in ahead of the unshared entry, so the purge has to unlink from behind an entry that
  // stays.
  il_type* p = make_pointer_type(i);
  purge_unshared_derivations();
  EXPECT_EQ(i->derived_types->derived, p);
  EXPECT_EQ(i->derived_types->next, nullptr);
  // With its derivation gone, the earlier type can no longer be found and a fresh one is made.
  EXPECT_NE(make_ptr_to_member_type(i, get_integer_type(ik_char)), pm);
}

TEST_F(SharedTypes, RoutineTypesNumberTheirParameters) {
  il_type* i = get_integer_type(ik_int);
  il_type* d = get_float_type(fk_double);
  // The first argument is the return type, and the parameters end at the first null. Here they are
  // double and int; the second `d` is ignored.
  il_type* r = make_routine_type(i, d, i, nullptr, d, nullptr, false, true);
  il_routine_type_supplement* s = r->routine.routine_supplement;
  ASSERT_NE(s->first_param, nullptr);
  EXPECT_EQ(s->first_param->type, d);
  EXPECT_EQ(s->first_param->ordinal, 1u);
  ASSERT_NE(s->first_param->next, nullptr);
  EXPECT_EQ(s->first_param->next->ordinal, 2u);
  EXPECT_EQ(s->first_param->next->next, nullptr);  // stops at the first null
  EXPECT_TRUE(s->routine_type_flags & rtf_has_ellipsis);
  EXPECT_EQ(convention_class(s), 3);
  append_param_type(r, make_param_type(d));
  // Numbering carries on from the existing parameters, 1 and 2.
  EXPECT_EQ(s->first_param->next->next->ordinal, 3u);
}

}  // namespace

namespace {

using PtrToMember = IlFixture;

TEST_F(PtrToMember, MemberRoutineTypesGetTheirClass) {
  il_type* cls = make_type(tk_class);
  il_type* other = make_type(tk_class);
  il_type* r = make_routine_type(get_void_type());
  // Starts from a value other than the 2 expected of the member type, so the adjustment shows in
  // the copy while `r` keeps its own.
  set_convention_class(r->routine.routine_supplement, 3);
  il_type* pmf = make_ptr_to_member_type(r, cls);
  il_type* member = pmf->ptr_to_member.member_type;
  ASSERT_EQ(member->kind, tk_routine);
  EXPECT_NE(member, r);  // copied: the original stays a plain routine type
  EXPECT_EQ(member->routine.routine_supplement->this_class, cls);
  EXPECT_EQ(convention_class(member->routine.routine_supplement), 2);
  EXPECT_EQ(r->routine.routine_supplement->this_class, nullptr);
  // Twice the 4 bytes of a pointer to a data member.
  EXPECT_EQ(pmf->size, 8u);  // pointer to member function
  // Asking again with the adjusted member finds the same type.
  EXPECT_EQ(make_ptr_to_member_type(member, cls), pmf);
  // A member routine type of one class gets a copy for another.
  il_type* m2 = set_routine_type_this_class(member, other);
  // `member` already belongs to `cls`, so rebinding it in place would change `pmf` as well.
  EXPECT_NE(m2, member);
  EXPECT_EQ(m2->routine.routine_supplement->this_class, other);
  EXPECT_EQ(member->routine.routine_supplement->this_class, cls);
}

}  // namespace

namespace {

using ReferenceCollapse = IlFixture;

TEST_F(ReferenceCollapse, OnlyRvalueOfRvalueStaysRvalue) {
  il_type* i = get_integer_type(ik_int);
  il_type* l = make_reference_type(i);
  il_type* r = make_rvalue_reference_type(i);
  // The flag tells whether the reference being added is an rvalue one. An lvalue reference on
  // either side wins: && with & added gives &, and only && with && stays &&.
  EXPECT_EQ(collapse_reference_type(l, false), l);
  EXPECT_EQ(collapse_reference_type(l, true), l);
  EXPECT_EQ(collapse_reference_type(r, false), l);
  EXPECT_EQ(collapse_reference_type(r, true), r);
  // A type that is no reference is returned as it is; nothing is wrapped around it.
  EXPECT_EQ(collapse_reference_type(i, true), i);
}

}  // namespace

namespace {

using GenericRoutines = IlFixture;

TEST_F(GenericRoutines, GenericParametersForceClrcall) {
  il_type* g = make_type(tk_template_param);
  g->template_param.param_flags = 0x02;  // a C++/CLI generic parameter
  il_type* with_ellipsis = make_routine_type(get_void_type(), g, nullptr, nullptr, nullptr,
                                             nullptr, false, true);
  // Counts are compared against a starting value, so diagnostics issued earlier do not matter.
  int errors = error_count;
  check_generic_routine_type(with_ellipsis, &null_source_position);
  EXPECT_EQ(error_count, errors + 1);
  EXPECT_EQ(with_ellipsis->routine.routine_supplement->calling_convention, 6);

  // The generic parameter is buried under a pointer in the return type, and the check must still
  // find it there.
  il_type* explicit_cc = make_routine_type(make_pointer_type(g));
  // With this flag set, replacing the convention draws a warning rather than passing silently.
  explicit_cc->routine.routine_supplement->routine_type_flags_2 |= 0x10;
  int warnings = warning_count;
  check_generic_routine_type(explicit_cc, &null_source_position);
  EXPECT_EQ(warning_count, warnings + 1);
  EXPECT_EQ(explicit_cc->routine.routine_supplement->calling_convention, 6);

  il_type* plain = make_routine_type(get_void_type(), get_integer_type(ik_int));
  check_generic_routine_type(plain, &null_source_position);
  EXPECT_EQ(plain->routine.routine_supplement->calling_convention, 0);
  // Still one above the start: neither the warned routine nor the plain one added an error.
  EXPECT_EQ(error_count, errors + 1);
}

}  // namespace
