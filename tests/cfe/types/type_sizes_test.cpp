/*
 * Checks the size and alignment computed for types on a target whose default pointers take 4
 * bytes, and the handling of arrays whose byte total or element count passes the target's limit.
 * Some tests read what the construction helpers stored in the type, while others build a bare type
 * by hand and call the sizing function on it, so that its return value and messages can be seen. A
 * rejected array is turned into tk_error in place, which is why kind is checked as well as size.
 * Target sizes and language mode are settings that a test changes before it builds the types
 * depending on them.
 */
#include "cfe/types/type_sizes.h"

#include "cfe/types/layout_fixture.h"

namespace {

class TypeSizes : public LayoutFixture {};

// One row of the table: the expected size and alignment are in bytes, and what names the row when
// an expectation fails.
struct size_case {
  const char* what;
  il_type* type;
  uint64_t size;
  uint32_t alignment;
};

TEST_F(TypeSizes, ScalarAndDerivedKinds) {
  il_type* ptr64 = make_pointer_type(t_int(), psf_ptr64);
  il_type* ptr32 = make_pointer_type(get_integer_type(ik_short), psf_ptr32);
  il_type* cls = make_type(tk_class);
  il_type* routine = make_routine_type(t_int());
  // A complex float is two 4-byte parts, so its size doubles to 8 while its alignment stays that
  // of one part. Arrays multiply the same way: 3 shorts give 3 * 2 = 6 bytes at alignment 2, and 2
  // arrays of 3 long long give 2 * 3 * 8 = 48 at alignment 8. Types without a size, void and
  // routines, still carry alignment 1.
  const size_case cases[] = {
      {"char", t_char(), 1, 1},
      {"short", get_integer_type(ik_short), 2, 2},
      {"long", get_integer_type(ik_long), 4, 4},
      {"long long", get_integer_type(ik_unsigned_long_long), 8, 8},
      {"bool", get_bool_type(), 1, 1},
      {"wchar_t", get_distinct_wchar_t_type(), 2, 2},
      {"float", get_float_type(fk_float), 4, 4},
      {"long double", get_float_type(fk_long_double), 8, 8},
      {"complex float", get_complex_type(fk_float), 8, 4},
      {"imaginary double", get_imaginary_type(fk_double), 8, 8},
      {"pointer", make_pointer_type(t_char()), 4, 4},
      {"__ptr64 pointer", ptr64, 8, 8},
      {"__ptr32 pointer", ptr32, 4, 4},
      {"reference", make_reference_type(t_int()), 4, 4},
      {"pointer to data member", make_ptr_to_member_type(t_int(), cls), 4, 4},
      {"pointer to member function", make_ptr_to_member_type(routine, cls), 8, 4},
      {"nullptr_t", get_nullptr_type(), 4, 4},
      {"vector", get_vector_type(vk_signed_char), 16, 16},
      {"vecreg", get_vecreg_type(vregk_float), 16, 16},
      {"error", get_error_type(), 1, 1},
      {"void", get_void_type(), 0, 1},
      {"routine", routine, 0, 1},
      {"array of 3 short", array_of(get_integer_type(ik_short), 3), 6, 2},
      {"array of 2 arrays of 3 long long",
       array_of(array_of(get_integer_type(ik_long_long), 3), 2), 48, 8},
      {"qualified int", make_qualified_type(t_int(), tq_const), 4, 4},
  };
  // A row whose type was already sized when it was made must come out unchanged from this further
  // call.
  for (const size_case& c : cases) {
    set_type_size_and_alignment(c.type);
    EXPECT_EQ(c.type->size, c.size) << c.what;
    EXPECT_EQ(c.type->alignment, c.alignment) << c.what;
  }
}

TEST_F(TypeSizes, SixtyFourBitModeSizesFollowTheConfiguration) {
  // These must be set before the types are made, because the sizes are read below without another
  // sizing call.
  TARG_SIZEOF_POINTER = 8;
  TARG_ALIGNOF_POINTER = 8;
  TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION = 16;
  TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION = 8;
  il_type* cls = make_type(tk_class);
  il_type* pmf = make_ptr_to_member_type(make_routine_type(t_int()), cls);
  EXPECT_EQ(pmf->size, 16u);
  EXPECT_EQ(pmf->alignment, 8u);
  EXPECT_EQ(make_pointer_type(t_int())->size, 8u);
}

TEST_F(TypeSizes, ArraysTooLargeForTheMaximumObjectSize) {
  // 0x3FFFFFFF ints of 4 bytes take 0xFFFFFFFC bytes, the largest int array below 2^32. One more
  // element, as in big, makes exactly 2^32 and is rejected.
  il_type* fits = array_of(t_int(), 0x3FFFFFFF);
  EXPECT_EQ(fits->kind, tk_array);
  EXPECT_EQ(fits->size, 0xFFFFFFFCu);
  il_type* big = make_type(tk_array);
  big->array.element_type = t_int();
  big->array.element_count = 0x40000000;
  EXPECT_EQ(set_array_type_size(big, 0), 0);
  EXPECT_EQ(big->kind, tk_error);
  EXPECT_EQ(big->size, 1u);
  // The later comparison with an empty string relies on this read having drained the error for
  // big.
  EXPECT_NE(messages().find("array is too large"), std::string::npos);
  il_type* quiet_big = make_type(tk_array);
  quiet_big->array.element_type = t_int();
  quiet_big->array.element_count = 0x40000000;
  // A second argument of 1 suppresses the message, yet the call still returns 0 for failure.
  EXPECT_EQ(set_array_type_size(quiet_big, 1), 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(TypeSizes, ArraysOfZeroSizedElementsCannotCountPastTheMaximum) {
  gnu_c();
  // An empty struct has size 0 in GNU C, so no byte total can reveal that an array of them is too
  // long. The element count has to be limited separately.
  il_type* empty = make_class(tk_struct, {});
  layout_class(empty);
  ASSERT_EQ(empty->size, 0u);
  il_type* many = array_of(empty, 0x10000);
  EXPECT_EQ(many->kind, tk_array);
  EXPECT_EQ(many->size, 0u);
  // 2^8 x 2^8 x 2^16 elements: more than a 32-bit size_t can count.
  il_type* inner = array_of(array_of(empty, 0x100), 0x100);
  // Two dimensions give 2^16 elements, which is still accepted, so the rejection of outer comes
  // from its own factor of 2^16, which brings the count to 2^32.
  ASSERT_EQ(inner->kind, tk_array);
  il_type* outer = make_type(tk_array);
  outer->array.element_type = inner;
  outer->array.element_count = 0x10000;
  EXPECT_EQ(set_array_type_size(outer, 0), 0);
  EXPECT_EQ(outer->kind, tk_error);
  int overflow = 0;
  il_type* wide = array_of(array_of(array_of(t_char(), 1ull << 32), 1ull << 32), 1ull << 32);
  EXPECT_EQ(wide->kind, tk_error);  // already too large by bytes
  // The count itself saturates instead of wrapping.
  il_type* level = make_type(tk_array);
  // Both levels are assembled by hand and never sized, so neither has become an error type when
  // the elements are counted. The product 2^40 * 2^40 = 2^80 does not fit in 64 bits, so the
  // result sticks at UINT64_MAX and overflow is set.
  level->array.element_type = empty;
  level->array.element_count = 1ull << 40;
  il_type* counted = make_type(tk_array);
  counted->array.element_type = level;
  counted->array.element_count = 1ull << 40;
  EXPECT_EQ(array_total_element_count(counted, &overflow), UINT64_MAX);
  EXPECT_EQ(overflow, 1);
}

TEST_F(TypeSizes, BoundsAndIncompleteElements) {
  // A count of 0 has two meanings, told apart by af_written_as_zero: with the flag the array is
  // complete and empty, without it the bound is unknown and the type is incomplete. The unknown
  // bound still takes its alignment from the element.
  il_type* zero = array_of(t_int(), 0, af_written_as_zero);
  EXPECT_FALSE(zero->type_flags & tf_incomplete);
  EXPECT_EQ(zero->size, 0u);
  il_type* unknown = array_of(t_int(), 0);
  EXPECT_TRUE(unknown->type_flags & tf_incomplete);
  EXPECT_EQ(unknown->alignment, 4u);
  il_type* s = make_type(tk_struct);
  // The struct has no layout yet, so the array gets the placeholder values 0 and 1 together with
  // the incomplete flag.
  il_type* of_incomplete = array_of(s, 4);
  EXPECT_TRUE(of_incomplete->type_flags & tf_incomplete);
  EXPECT_EQ(of_incomplete->size, 0u);
  EXPECT_EQ(of_incomplete->alignment, 1u);
  add_fields(s, {{get_integer_type(ik_short), "x"}});
  layout_class(s);
  set_type_size_and_alignment(of_incomplete);  // completed on the next call
  EXPECT_FALSE(of_incomplete->type_flags & tf_incomplete);
  // The short gives the struct size 2 and alignment 2, so 4 elements take 8 bytes.
  EXPECT_EQ(of_incomplete->size, 8u);
  EXPECT_EQ(of_incomplete->alignment, 2u);
}

TEST_F(TypeSizes, GnuEmptyStructKeepsSizeZero) {
  gnu_c();
  il_type* s = make_class(tk_struct, {});
  set_type_size_and_alignment(s);
  EXPECT_EQ(s->size, 0u);
  layout_class(s);
  EXPECT_EQ(s->size, 0u);
  // Size 0 is also what an incomplete type reports, so the flag is what proves that the layout
  // finished.
  EXPECT_FALSE(s->type_flags & tf_incomplete);
}

}  // namespace
