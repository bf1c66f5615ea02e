// The front end's target description.
#include "cfe/types/target_desc.h"

#include "cfe/driver/fe_settings.h"

// Sizes and alignments are in bytes. They are zero until init_target_description fills them, and
// the kind lookups below read them at each call.
std::uint64_t TARG_SIZEOF_SHORT, TARG_SIZEOF_INT, TARG_SIZEOF_LONG, TARG_SIZEOF_LONG_LONG;
std::uint32_t TARG_ALIGNOF_SHORT, TARG_ALIGNOF_INT, TARG_ALIGNOF_LONG, TARG_ALIGNOF_LONG_LONG;
std::uint64_t TARG_SIZEOF_FLOAT, TARG_SIZEOF_DOUBLE, TARG_SIZEOF_LONG_DOUBLE;
std::uint32_t TARG_ALIGNOF_FLOAT, TARG_ALIGNOF_DOUBLE, TARG_ALIGNOF_LONG_DOUBLE;
std::uint64_t TARG_SIZEOF_POINTER, TARG_SIZEOF_NEAR_POINTER, TARG_SIZEOF_FAR_POINTER;
std::uint32_t TARG_ALIGNOF_POINTER, TARG_ALIGNOF_NEAR_POINTER, TARG_ALIGNOF_FAR_POINTER;
std::uint64_t TARG_SIZEOF_PTR_TO_DATA_MEMBER, TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION;
std::uint32_t TARG_ALIGNOF_PTR_TO_DATA_MEMBER, TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION;
std::uint64_t TARG_SIZEOF_PTR_TO_VIRTUAL_BASE_CLASS, TARG_SIZEOF_VIRTUAL_FUNCTION_INFO;
std::uint32_t TARG_ALIGNOF_PTR_TO_VIRTUAL_BASE_CLASS, TARG_ALIGNOF_VIRTUAL_FUNCTION_INFO;
std::uint32_t TARG_MINIMUM_PACK_ALIGNMENT, TARG_MAXIMUM_PACK_ALIGNMENT;
std::uint64_t TARG_SIZEOF_VIRTUAL_TABLE_POINTER;
std::uint32_t TARG_ALIGNOF_VIRTUAL_TABLE_POINTER;
int TARG_CHAR_BIT;
int targ_64bit_mode;

std::uint32_t TARG_MINIMUM_STRUCT_ALIGNMENT;
// Zero in this limit and the next means not configured; finish_target_configuration then derives a
// value and keeps any other.
std::uint64_t TARG_MAX_CLASS_OBJECT_SIZE;
std::uint64_t TARG_MAX_BASE_CLASS_OFFSET;
int TARG_BIT_FIELD_CONTAINER_SIZE;
int TARG_ZERO_WIDTH_BIT_FIELD_ALIGNMENT;
int TARG_PAD_BIT_FIELDS_LARGER_THAN_BASE_TYPE;
int TARG_ZERO_WIDTH_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT;
int TARG_UNNAMED_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT;
int TARG_BIT_FIELD_AFFECTS_UNION_ALIGNMENT;
int TARG_MICROSOFT_BIT_FIELD_ALLOCATION;
int TARG_USER_CONTROL_OF_STRUCT_PACKING_AFFECTS_BIT_FIELDS;
int TARG_OPTIMIZE_EMPTY_BASE_CLASS_LAYOUT;
int TARG_TOO_LARGE_SHIFT_COUNT_IS_TAKEN_MODULO_SIZE;
int TARG_LITTLE_ENDIAN;

an_integer_kind TARG_WCHAR_T_INT_KIND, TARG_WINT_T_INT_KIND;
an_integer_kind TARG_CHAR16_T_INT_KIND, TARG_CHAR32_T_INT_KIND;
an_integer_kind TARG_SIZE_T_INT_KIND, TARG_PTRDIFF_T_INT_KIND;
an_integer_kind TARG_BOOL_INT_KIND, TARG_VIRTUAL_FUNCTION_INDEX_INT_KIND;
std::uint64_t targ_wchar_t_size;
std::uint64_t targ_char16_t_size;
std::uint64_t targ_char32_t_size;
std::uint64_t targ_largest_size_t_value;

int TARG_FLT_MANT_DIG, TARG_FLT_MIN_EXP, TARG_FLT_MAX_EXP;
int TARG_DBL_MANT_DIG, TARG_DBL_MIN_EXP, TARG_DBL_MAX_EXP;
int TARG_LDBL_MANT_DIG, TARG_LDBL_MIN_EXP, TARG_LDBL_MAX_EXP;

// Zero asks reset_target_description for a default, so a configured limit has to be stored after
// init_target_description and before the reset.
std::uint64_t largest_object_size;
std::uint64_t largest_base_class_offset;

an_integer_kind plain_char_kind = ik_char;
// Indexed by integer kind. The entry for ik_char is rewritten by reset_target_description from the
// signed characters switch.
std::uint8_t integer_kind_is_signed[integer_kind_count] = {1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
// Row 0 holds signed kinds and row 1 unsigned ones; column i stands for a width of 8 << i bits.
// ik_none marks a width without a kind.
an_integer_kind sized_integer_kinds[2][4];
std::uint64_t char_kind_element_sizes[4];
an_integer_kind targ_largest_int_kind = ik_long_long;
an_integer_kind targ_largest_unsigned_kind = ik_unsigned_long_long;
int size_t_is_64_bit;
int il_constant_sharing = 1;

bool targ_has_signed_chars() { return fe_settings.sw[opt_signed_chars] != 0; }

// Size in bytes, 0 for ik_none. Apart from the character and vector kinds, the answer comes from
// the TARG_SIZEOF variables and so depends on the set-up having run.
std::uint64_t targ_integer_kind_size(an_integer_kind kind) {
  switch (kind) {
    case ik_char: case ik_signed_char: case ik_unsigned_char: return 1;
    case ik_short: case ik_unsigned_short: return TARG_SIZEOF_SHORT;
    case ik_int: case ik_unsigned_int: return TARG_SIZEOF_INT;
    case ik_long: case ik_unsigned_long: return TARG_SIZEOF_LONG;
    case ik_long_long: case ik_unsigned_long_long: return TARG_SIZEOF_LONG_LONG;
    case ik_vectorfloat: return 16;
    case ik_none: break;
  }
  return 0;
}

std::uint32_t targ_integer_kind_alignment(an_integer_kind kind) {
  switch (kind) {
    case ik_char: case ik_signed_char: case ik_unsigned_char: return 1;
    case ik_short: case ik_unsigned_short: return TARG_ALIGNOF_SHORT;
    case ik_int: case ik_unsigned_int: return TARG_ALIGNOF_INT;
    case ik_long: case ik_unsigned_long: return TARG_ALIGNOF_LONG;
    case ik_long_long: case ik_unsigned_long_long: return TARG_ALIGNOF_LONG_LONG;
    case ik_vectorfloat: return 16;
    case ik_none: break;
  }
  return 0;
}

// The first kind of the wanted size wins, in order of rank. Int and long both have 4 bytes here,
// so 4 gives ik_int and never ik_long; 8 gives ik_long_long, and 3 gives ik_none. One byte gives
// signed or unsigned char, not plain char.
an_integer_kind targ_integer_kind_for_size(std::uint64_t bytes, bool is_signed) {
  static const an_integer_kind signed_kinds[] = {ik_signed_char, ik_short, ik_int, ik_long,
                                                 ik_long_long};
  static const an_integer_kind unsigned_kinds[] = {ik_unsigned_char, ik_unsigned_short,
                                                   ik_unsigned_int, ik_unsigned_long,
                                                   ik_unsigned_long_long};
  // Both tables need the same number of elements: otherwise the conditional would yield a pointer,
  // which a range for cannot walk.
  for (an_integer_kind k : is_signed ? signed_kinds : unsigned_kinds)
    if (targ_integer_kind_size(k) == bytes) return k;
  return ik_none;
}

// The sizes come from kinds written out here, not from TARG_WCHAR_T_INT_KIND and its relatives, so
// a change of one of those kinds has to be repeated here.
void set_char_element_sizes() {
  targ_wchar_t_size = targ_integer_kind_size(ik_unsigned_short);
  targ_char16_t_size = targ_integer_kind_size(ik_unsigned_short);
  targ_char32_t_size = targ_integer_kind_size(ik_unsigned_int);
}

// Sets the fixed description of a 32-bit target. It has to precede reset_target_description and
// init_char_kind_sizes, which compute from these values.
void init_target_description() {
  TARG_SIZEOF_SHORT = 2; TARG_ALIGNOF_SHORT = 2;
  TARG_SIZEOF_INT = 4; TARG_ALIGNOF_INT = 4;
  TARG_SIZEOF_LONG = 4; TARG_ALIGNOF_LONG = 4;
  TARG_SIZEOF_LONG_LONG = 8; TARG_ALIGNOF_LONG_LONG = 8;
  TARG_SIZEOF_FLOAT = 4; TARG_ALIGNOF_FLOAT = 4;
  TARG_SIZEOF_DOUBLE = 8; TARG_ALIGNOF_DOUBLE = 8;
  TARG_SIZEOF_LONG_DOUBLE = 8; TARG_ALIGNOF_LONG_DOUBLE = 8;
  TARG_SIZEOF_POINTER = 4; TARG_ALIGNOF_POINTER = 4;
  TARG_SIZEOF_NEAR_POINTER = 2; TARG_ALIGNOF_NEAR_POINTER = 2;
  TARG_SIZEOF_FAR_POINTER = 4; TARG_ALIGNOF_FAR_POINTER = 4;
  TARG_SIZEOF_PTR_TO_DATA_MEMBER = 4; TARG_ALIGNOF_PTR_TO_DATA_MEMBER = 4;
  TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION = 8; TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION = 4;
  TARG_SIZEOF_PTR_TO_VIRTUAL_BASE_CLASS = 4; TARG_ALIGNOF_PTR_TO_VIRTUAL_BASE_CLASS = 4;
  TARG_SIZEOF_VIRTUAL_FUNCTION_INFO = 4; TARG_ALIGNOF_VIRTUAL_FUNCTION_INFO = 4;
  TARG_MINIMUM_PACK_ALIGNMENT = 1;
  // Equals 2 to the power 28, itself a power of two, so the maximum is an acceptable packing
  // value.
  TARG_MAXIMUM_PACK_ALIGNMENT = 0x10000000;
  TARG_SIZEOF_VIRTUAL_TABLE_POINTER = 4; TARG_ALIGNOF_VIRTUAL_TABLE_POINTER = 4;
  TARG_CHAR_BIT = 8;
  targ_64bit_mode = 0;
  TARG_MINIMUM_STRUCT_ALIGNMENT = 1;
  TARG_MAX_CLASS_OBJECT_SIZE = 0;
  TARG_MAX_BASE_CLASS_OFFSET = 0;
  TARG_BIT_FIELD_CONTAINER_SIZE = -1;
  TARG_ZERO_WIDTH_BIT_FIELD_ALIGNMENT = -1;
  TARG_PAD_BIT_FIELDS_LARGER_THAN_BASE_TYPE = 1;
  TARG_ZERO_WIDTH_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT = 0;
  TARG_UNNAMED_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT = 0;
  TARG_BIT_FIELD_AFFECTS_UNION_ALIGNMENT = 1;
  TARG_MICROSOFT_BIT_FIELD_ALLOCATION = 0;
  TARG_USER_CONTROL_OF_STRUCT_PACKING_AFFECTS_BIT_FIELDS = 1;
  TARG_OPTIMIZE_EMPTY_BASE_CLASS_LAYOUT = 1;
  TARG_TOO_LARGE_SHIFT_COUNT_IS_TAKEN_MODULO_SIZE = 0;
  // Overwrites the switch in the settings, so a choice of unsigned characters has to be stored
  // after this call to survive.
  fe_settings.sw[opt_signed_chars] = 1;
  TARG_LITTLE_ENDIAN = 0;
  TARG_WCHAR_T_INT_KIND = ik_unsigned_short;
  TARG_WINT_T_INT_KIND = ik_unsigned_short;
  TARG_CHAR16_T_INT_KIND = ik_unsigned_short;
  TARG_CHAR32_T_INT_KIND = ik_unsigned_int;
  TARG_SIZE_T_INT_KIND = ik_unsigned_int;
  // Has to agree with the size of TARG_SIZE_T_INT_KIND; it is written out, not computed from the
  // kind.
  targ_largest_size_t_value = 0xFFFFFFFFu;
  TARG_PTRDIFF_T_INT_KIND = ik_int;
  TARG_BOOL_INT_KIND = ik_unsigned_char;
  TARG_VIRTUAL_FUNCTION_INDEX_INT_KIND = ik_short;
  // Digits are counted in bits and include the implied leading one. Exponents follow the
  // convention of the C header float.h, with a fraction from 0.5 up to 1, so finite float values
  // stay below 2 to the power 128.
  TARG_FLT_MANT_DIG = 24; TARG_FLT_MIN_EXP = -125; TARG_FLT_MAX_EXP = 128;
  TARG_DBL_MANT_DIG = 53; TARG_DBL_MIN_EXP = -1021; TARG_DBL_MAX_EXP = 1024;
  TARG_LDBL_MANT_DIG = 53; TARG_LDBL_MIN_EXP = -1021; TARG_LDBL_MAX_EXP = 1024;
  largest_object_size = 0;
  largest_base_class_offset = 0;
  // set_sized_integer_kinds skips widths it finds no kind for, so the table has to start out as
  // ik_none.
  for (auto& row : sized_integer_kinds)
    for (an_integer_kind& k : row) k = ik_none;
  // Has to follow the size assignments above, since it looks the kinds up through them.
  set_char_element_sizes();
}

// Copies the sizes as they are now, 1, 2, 2 and 4 with the values above; a later change of a
// character size needs another call.
void init_char_kind_sizes() {
  char_kind_element_sizes[0] = 1;
  char_kind_element_sizes[1] = targ_wchar_t_size;
  char_kind_element_sizes[2] = targ_char16_t_size;
  char_kind_element_sizes[3] = targ_char32_t_size;
}

// Where plain char is no kind of its own (K&R C, and Microsoft mode outside C++), it becomes
// signed or unsigned char. Elsewhere it stays ik_char, and its signedness is found in
// integer_kind_is_signed.
void set_plain_char_kind(bool chars_are_signed) {
  const bool char_is_distinct =
      !(fe_settings.language_dialect == dialect_knr_c ||
        (fe_settings.microsoft_mode && fe_settings.language_dialect != dialect_cpp));
  if (char_is_distinct) plain_char_kind = ik_char;
  else plain_char_kind = chars_are_signed ? ik_signed_char : ik_unsigned_char;
}

// Reads plain_char_kind, so set_plain_char_kind has to run first.
void set_sized_integer_kinds() {
  if (TARG_CHAR_BIT == 8) {
    sized_integer_kinds[0][0] = plain_char_kind;
    sized_integer_kinds[1][0] = ik_unsigned_char;
  }
  for (int i = 1; i < 4; ++i) {
    // Gives 16, 32 and 64 bits for i from 1 to 3; with 8-bit bytes these are 2, 4 and 8 bytes,
    // hence short, int and long long here.
    const std::uint64_t bits = 8u << i;
    if (bits % TARG_CHAR_BIT != 0) continue;
    const an_integer_kind s = targ_integer_kind_for_size(bits / TARG_CHAR_BIT, true);
    if (s == ik_none) continue;
    sized_integer_kinds[0][i] = s;
    sized_integer_kinds[1][i] = targ_integer_kind_for_size(bits / TARG_CHAR_BIT, false);
  }
}

// The largest value of the ptrdiff_t kind.
static std::uint64_t largest_ptrdiff_t_value() {
  const std::uint64_t bits = targ_integer_kind_size(TARG_PTRDIFF_T_INT_KIND) * TARG_CHAR_BIT;
  // Shifting a 64-bit value by 64 is undefined, so full width is handled apart. For a 4-byte int,
  // bits is 32 and the mask 0xFFFFFFFF; the sign shift below leaves 0x7FFFFFFF.
  std::uint64_t ptrdiff_max = bits >= 64 ? ~0ull : (std::uint64_t{1} << bits) - 1;
  if (integer_kind_is_signed[TARG_PTRDIFF_T_INT_KIND]) ptrdiff_max >>= 1;
  return ptrdiff_max;
}

// Derives what depends on the language mode and the switches, so it has to run after these are
// settled. The order inside matters too: the plain char kind precedes the sized table, and the
// object limit precedes finish_target_configuration.
void reset_target_description() {
  const bool is_signed = targ_has_signed_chars();
  set_plain_char_kind(is_signed);
  integer_kind_is_signed[ik_char] = is_signed ? 1 : 0;
  il_constant_sharing =
      (fe_settings.language_dialect == dialect_knr_c || fe_settings.microsoft_mode) ? 0 : 1;
  targ_largest_int_kind = ik_long_long;
  targ_largest_unsigned_kind = ik_unsigned_long_long;
  // An object must be addressable from its start by a ptrdiff_t offset,
  // and the back end keeps sizes in 31 bits: no object is larger than the
  // largest ptrdiff_t value (2147483647 bytes here), even where size_t
  // could count more.
  if (largest_object_size == 0) {
    const std::uint64_t ptrdiff_max = largest_ptrdiff_t_value();
    largest_object_size = ptrdiff_max < targ_largest_size_t_value ? ptrdiff_max : targ_largest_size_t_value;
  }
  // An unset limit becomes the largest size_t value, 4294967295 here, whereas a configured one is
  // capped at the smaller of the ptrdiff_t and size_t maxima, 2147483647.
  if (largest_base_class_offset == 0) {
    largest_base_class_offset = targ_largest_size_t_value;
  } else {
    const std::uint64_t ptrdiff_max = largest_ptrdiff_t_value();
    const std::uint64_t limit =
        ptrdiff_max < targ_largest_size_t_value ? ptrdiff_max : targ_largest_size_t_value;
    if (largest_base_class_offset > limit) largest_base_class_offset = limit;
  }
  set_sized_integer_kinds();
  // Four bytes of 8 bits make 32, so this is 0 with the present description.
  size_t_is_64_bit = targ_integer_kind_size(TARG_SIZE_T_INT_KIND) * TARG_CHAR_BIT == 64;
  finish_target_configuration();
}

void finish_target_configuration() {
  // Falls back to the size_t maximum when no object limit has been set yet. After a reset with
  // nothing configured, both class limits come out as 2147483647.
  const std::uint64_t max_object =
      largest_object_size ? largest_object_size : targ_largest_size_t_value;
  if (TARG_MAX_CLASS_OBJECT_SIZE == 0) TARG_MAX_CLASS_OBJECT_SIZE = max_object;
  if (TARG_MAX_BASE_CLASS_OFFSET == 0) {
    const std::uint64_t ptrdiff_max = largest_ptrdiff_t_value();
    TARG_MAX_BASE_CLASS_OFFSET = ptrdiff_max < max_object ? ptrdiff_max : max_object;
  }
}

// Near and far differ only under the 16-bit Microsoft switch, with 2 and 4 bytes; otherwise the
// argument is ignored and the ordinary pointer size is returned.
targ_size_and_alignment pointer_size_and_alignment(bool is_far_pointer) {
  if (fe_settings.sw[opt_microsoft_16]) {
    if (is_far_pointer) return {TARG_SIZEOF_FAR_POINTER, TARG_ALIGNOF_FAR_POINTER};
    return {TARG_SIZEOF_NEAR_POINTER, TARG_ALIGNOF_NEAR_POINTER};
  }
  return {TARG_SIZEOF_POINTER, TARG_ALIGNOF_POINTER};
}
