// Target description: start values, the per-unit derivations and the
// pointer query of the 16-bit Microsoft mode.
#include "cfe/types/target_desc.h"

#include <gtest/gtest.h>

#include "cfe/driver/fe_settings.h"

namespace {

// The settings and the target description are globals shared by all tests, so each test, and each
// case inside a test, starts from here before it changes anything.
void fresh_target() {
  init_fe_options_early();
  init_target_description();
}

TEST(TargetDesc, StartValues) {
  fresh_target();
  EXPECT_TRUE(targ_has_signed_chars());
  EXPECT_EQ(TARG_LITTLE_ENDIAN, 0);
  EXPECT_EQ(TARG_SIZE_T_INT_KIND, ik_unsigned_int);
  EXPECT_EQ(targ_largest_size_t_value, 0xFFFFFFFFu);
  EXPECT_EQ(TARG_WCHAR_T_INT_KIND, ik_unsigned_short);
  EXPECT_EQ(targ_wchar_t_size, 2u);
  EXPECT_EQ(targ_char16_t_size, 2u);
  EXPECT_EQ(targ_char32_t_size, 4u);
  EXPECT_EQ(targ_integer_kind_size(ik_long), 4u);
  EXPECT_EQ(targ_integer_kind_size(ik_vectorfloat), 16u);
  EXPECT_EQ(targ_integer_kind_alignment(ik_vectorfloat), 16u);
  EXPECT_EQ(targ_integer_kind_size(ik_unsigned_long_long), 8u);
  // The element sizes come from a table filled by this call, so it must precede the checks on that
  // table.
  init_char_kind_sizes();
  EXPECT_EQ(char_kind_element_sizes[0], 1u);
  EXPECT_EQ(char_kind_element_sizes[1], 2u);
  EXPECT_EQ(char_kind_element_sizes[3], 4u);
}

TEST(TargetDesc, ResetDerivesLimitsAndKinds) {
  fresh_target();
  reset_target_description();
  // No object is larger than the largest ptrdiff_t value.
  EXPECT_EQ(largest_object_size, 0x7FFFFFFFu);
  // With no offset configured the limit is the full 32-bit maximum, although the object size limit
  // above is only half of that.
  EXPECT_EQ(largest_base_class_offset, 0xFFFFFFFFu);
  EXPECT_EQ(size_t_is_64_bit, 0);
  EXPECT_EQ(plain_char_kind, ik_char);
  EXPECT_EQ(il_constant_sharing, 1);
  // Sized kinds: 8 bits is plain char, 32 bits is int (before long).
  EXPECT_EQ(sized_integer_kinds[0][0], ik_char);
  EXPECT_EQ(sized_integer_kinds[1][0], ik_unsigned_char);
  EXPECT_EQ(sized_integer_kinds[0][1], ik_short);
  EXPECT_EQ(sized_integer_kinds[1][2], ik_unsigned_int);
  EXPECT_EQ(sized_integer_kinds[0][3], ik_long_long);
  EXPECT_EQ(sized_integer_kinds[1][3], ik_unsigned_long_long);

  // A configured offset above the largest ptrdiff_t value is lowered to it.
  fresh_target();
  // One above 0x7FFFFFFF, the smallest value that has to be lowered. It is set after the start
  // values and before the reset, because the reset is what derives the limit.
  largest_base_class_offset = 0x80000000u;
  reset_target_description();
  EXPECT_EQ(largest_base_class_offset, 0x7FFFFFFFu);
  // size_t as unsigned long is still 32 bits.
  fresh_target();
  TARG_SIZE_T_INT_KIND = ik_unsigned_long;
  reset_target_description();
  EXPECT_EQ(size_t_is_64_bit, 0);
}

TEST(TargetDesc, PlainCharFollowsModeAndSignedness) {
  // K&R C replaces plain char by the explicitly signed or unsigned kind, and so does C in
  // Microsoft mode. C++ keeps ik_char even in Microsoft mode, which the last row checks.
  struct {
    int dialect, microsoft, is_signed;
    an_integer_kind plain;
  } cases[] = {
      {dialect_cpp, 0, 0, ik_char},
      {dialect_c, 0, 1, ik_char},
      {dialect_knr_c, 0, 0, ik_unsigned_char},
      {dialect_knr_c, 0, 1, ik_signed_char},
      {dialect_c, 1, 0, ik_unsigned_char},
      {dialect_cpp, 1, 0, ik_char},
  };
  for (const auto& c : cases) {
    fresh_target();
    fe_settings.language_dialect = c.dialect;
    fe_settings.microsoft_mode = c.microsoft;
    fe_switch(opt_signed_chars) = c.is_signed;
    reset_target_description();
    EXPECT_EQ(plain_char_kind, c.plain) << c.dialect << c.microsoft << c.is_signed;
    EXPECT_EQ(integer_kind_is_signed[ik_char], c.is_signed);
    EXPECT_EQ(sized_integer_kinds[0][0], c.plain);
    // Constant sharing does not follow the plain char kind: C++ in Microsoft mode keeps ik_char
    // and still has sharing turned off.
    EXPECT_EQ(il_constant_sharing, (c.dialect == dialect_knr_c || c.microsoft) ? 0 : 1);
  }
}

TEST(TargetDesc, PointersIn16BitMicrosoftMode) {
  fresh_target();
  EXPECT_EQ(pointer_size_and_alignment(false).size, 4u);
  EXPECT_EQ(pointer_size_and_alignment(true).size, 4u);
  // The query reads the switch directly, so no reset is needed in between. Only the form asked for
  // with false shrinks to 2 bytes, while the other stays at 4.
  fe_switch(opt_microsoft_16) = 1;
  EXPECT_EQ(pointer_size_and_alignment(false).size, 2u);
  EXPECT_EQ(pointer_size_and_alignment(false).alignment, 2u);
  EXPECT_EQ(pointer_size_and_alignment(true).size, 4u);
}

}  // namespace
