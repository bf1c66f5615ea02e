// What the front end knows of the target (big-endian PowerPC, 32-bit
// pointers, vector registers): sizes and alignments of the basic types,
// the integer kinds behind the standard typedefs and character types, the
// floating-point formats, char signedness and the byte order.
#pragma once

#include <cstdint>

enum an_integer_kind : std::uint8_t {
  ik_char,
  ik_signed_char,
  ik_unsigned_char,
  ik_short,
  ik_unsigned_short,
  ik_int,
  ik_unsigned_int,
  ik_long,
  ik_unsigned_long,
  ik_long_long,
  ik_unsigned_long_long,
  ik_vectorfloat,
  ik_none  // no such kind
};
constexpr int integer_kind_count = ik_vectorfloat + 1;

// Sizes in bytes (64-bit) and alignments (32-bit).
extern std::uint64_t TARG_SIZEOF_SHORT, TARG_SIZEOF_INT, TARG_SIZEOF_LONG, TARG_SIZEOF_LONG_LONG;
extern std::uint32_t TARG_ALIGNOF_SHORT, TARG_ALIGNOF_INT, TARG_ALIGNOF_LONG, TARG_ALIGNOF_LONG_LONG;
extern std::uint64_t TARG_SIZEOF_FLOAT, TARG_SIZEOF_DOUBLE, TARG_SIZEOF_LONG_DOUBLE;
extern std::uint32_t TARG_ALIGNOF_FLOAT, TARG_ALIGNOF_DOUBLE, TARG_ALIGNOF_LONG_DOUBLE;
extern std::uint64_t TARG_SIZEOF_POINTER, TARG_SIZEOF_NEAR_POINTER, TARG_SIZEOF_FAR_POINTER;
extern std::uint32_t TARG_ALIGNOF_POINTER, TARG_ALIGNOF_NEAR_POINTER, TARG_ALIGNOF_FAR_POINTER;
extern std::uint64_t TARG_SIZEOF_PTR_TO_DATA_MEMBER, TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION;
extern std::uint32_t TARG_ALIGNOF_PTR_TO_DATA_MEMBER, TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION;
extern std::uint64_t TARG_SIZEOF_PTR_TO_VIRTUAL_BASE_CLASS, TARG_SIZEOF_VIRTUAL_FUNCTION_INFO;
extern std::uint32_t TARG_ALIGNOF_PTR_TO_VIRTUAL_BASE_CLASS, TARG_ALIGNOF_VIRTUAL_FUNCTION_INFO;
extern std::uint32_t TARG_MINIMUM_PACK_ALIGNMENT, TARG_MAXIMUM_PACK_ALIGNMENT;
extern std::uint64_t TARG_SIZEOF_VIRTUAL_TABLE_POINTER;
extern std::uint32_t TARG_ALIGNOF_VIRTUAL_TABLE_POINTER;
extern int TARG_CHAR_BIT;
// The driver's 64-bit target setting (long and pointers 8 bytes).
extern int targ_64bit_mode;

// Class layout.
extern std::uint32_t TARG_MINIMUM_STRUCT_ALIGNMENT;
extern std::uint64_t TARG_MAX_CLASS_OBJECT_SIZE;  // 0 until the configuration is finished
extern std::uint64_t TARG_MAX_BASE_CLASS_OFFSET;
// Bytes; -1: the declared type; 0: the smallest integer that holds the field.
extern int TARG_BIT_FIELD_CONTAINER_SIZE;
// Alignment forced by a zero-width bit field; -1: the declared type's.
extern int TARG_ZERO_WIDTH_BIT_FIELD_ALIGNMENT;
extern int TARG_PAD_BIT_FIELDS_LARGER_THAN_BASE_TYPE;
extern int TARG_ZERO_WIDTH_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT;
extern int TARG_UNNAMED_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT;
extern int TARG_BIT_FIELD_AFFECTS_UNION_ALIGNMENT;
extern int TARG_MICROSOFT_BIT_FIELD_ALLOCATION;
extern int TARG_USER_CONTROL_OF_STRUCT_PACKING_AFFECTS_BIT_FIELDS;
extern int TARG_OPTIMIZE_EMPTY_BASE_CLASS_LAYOUT;
extern int TARG_TOO_LARGE_SHIFT_COUNT_IS_TAKEN_MODULO_SIZE;
extern int TARG_LITTLE_ENDIAN;

// Integer kinds of the standard types.
extern an_integer_kind TARG_WCHAR_T_INT_KIND, TARG_WINT_T_INT_KIND;
extern an_integer_kind TARG_CHAR16_T_INT_KIND, TARG_CHAR32_T_INT_KIND;
extern an_integer_kind TARG_SIZE_T_INT_KIND, TARG_PTRDIFF_T_INT_KIND;
extern an_integer_kind TARG_BOOL_INT_KIND, TARG_VIRTUAL_FUNCTION_INDEX_INT_KIND;
extern std::uint64_t targ_wchar_t_size;       // element size of wide characters
extern std::uint64_t targ_char16_t_size;
extern std::uint64_t targ_char32_t_size;
extern std::uint64_t targ_largest_size_t_value;

// Floating-point formats.
extern int TARG_FLT_MANT_DIG, TARG_FLT_MIN_EXP, TARG_FLT_MAX_EXP;
extern int TARG_DBL_MANT_DIG, TARG_DBL_MIN_EXP, TARG_DBL_MAX_EXP;
extern int TARG_LDBL_MANT_DIG, TARG_LDBL_MIN_EXP, TARG_LDBL_MAX_EXP;

// Limits; 0 means none configured (the largest size_t value then).
extern std::uint64_t largest_object_size;
extern std::uint64_t largest_base_class_offset;

// Derived settings.
extern an_integer_kind plain_char_kind;
extern std::uint8_t integer_kind_is_signed[integer_kind_count];
// [0] signed, [1] unsigned; index 0..3 for 8, 16, 32 and 64 bits.
extern an_integer_kind sized_integer_kinds[2][4];
// Element sizes of plain, wide, char16_t and char32_t characters.
extern std::uint64_t char_kind_element_sizes[4];
extern an_integer_kind targ_largest_int_kind;
extern an_integer_kind targ_largest_unsigned_kind;
extern int size_t_is_64_bit;
// Whether the IL may share constants (off in K&R C and Microsoft mode).
extern int il_constant_sharing;

// Whether chars are signed: the switch of option "signed_chars".
bool targ_has_signed_chars();

// Size and alignment of an integer kind.
std::uint64_t targ_integer_kind_size(an_integer_kind kind);
std::uint32_t targ_integer_kind_alignment(an_integer_kind kind);
// The first signed (or unsigned) integer kind of that many bytes, or ik_none.
an_integer_kind targ_integer_kind_for_size(std::uint64_t bytes, bool is_signed);

void init_target_description();
// After option processing: the class-size and base-offset limits.
void finish_target_configuration();
void set_char_element_sizes();
void init_char_kind_sizes();
void reset_target_description();
void set_plain_char_kind(bool chars_are_signed);
void set_sized_integer_kinds();

struct targ_size_and_alignment {
  std::uint64_t size;
  std::uint32_t alignment;
};
targ_size_and_alignment pointer_size_and_alignment(bool is_far_pointer);
