/*
 * Folds integer constants on raw 64-bit patterns and checks the results against limits kept per
 * integer kind. Arithmetic runs on unsigned words, where wrapping is defined, and works out
 * overflow separately. The limit checks go through compare_target_integers, which reads each
 * operand with its own signedness. The routines taking an il_constant get that signedness from its
 * type and then call the plain value routines. reset_integer_limits has to run once sizes,
 * character width and plain-char signedness are settled, because until then the limits are zero
 * and plain char counts as unsigned.
 */
#include "cfe/types/target_int.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "cfe/il/il_constants.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/types/types.h"

// Indexed by kind, so the rows must stay in the order of an_integer_kind. The zero limits are
// placeholders until set_integer_kind_limits fills them from the target sizes.
integer_limit_entry integer_limit_tables[integer_kind_count] = {
    {{0}, {0}, 0},  // ik_char: follows the plain-char setting
    {{0}, {0}, 1},  // ik_signed_char
    {{0}, {0}, 0},  // ik_unsigned_char
    {{0}, {0}, 1},  // ik_short
    {{0}, {0}, 0},  // ik_unsigned_short
    {{0}, {0}, 1},  // ik_int
    {{0}, {0}, 0},  // ik_unsigned_int
    {{0}, {0}, 1},  // ik_long
    {{0}, {0}, 0},  // ik_unsigned_long
    {{0}, {0}, 1},  // ik_long_long
    {{0}, {0}, 0},  // ik_unsigned_long_long
    {{0}, {0}, 0},  // ik_vectorfloat
};

int TARG_RIGHT_SHIFT_IS_ARITHMETIC = 1;

namespace {

constexpr uint64_t sign_bit64 = uint64_t{1} << 63;

bool is_negative(target_integer_value v, int is_signed) {
  return is_signed && v.sign_bit();
}

}  // namespace

// --- Comparison ---------------------------------------------------------------

int compare_target_integers(target_integer_value a, int a_signed,
                            target_integer_value b, int b_signed) {
  bool a_neg = is_negative(a, a_signed);
  bool b_neg = is_negative(b, b_signed);
  // Different signs settle the order before any bits are compared. A signed -1 and an unsigned
  // 2^64-1 share one pattern, yet the first compares as less.
  if (a_neg != b_neg) return a_neg ? -1 : 1;
  if (a.bits == b.bits) return 0;
  // With equal signs the unsigned order of the patterns is also the numeric order, even for two
  // negatives: -2 ends in ...FE and -1 in ...FF.
  return a.bits < b.bits ? -1 : 1;
}

// --- Arithmetic -----------------------------------------------------------------

void add_target_integers(target_integer_value* value, target_integer_value addend,
                         int is_signed, int* overflow) {
  uint64_t a = value->bits, b = addend.bits, r = a + b;
  // A signed sum overflows only when both operands have the same sign and the result has the
  // other, as in (2^63-1) + 1. For unsigned operands ~a is the room left above a, so any larger b
  // wraps.
  if (is_signed) {
    bool sa = a & sign_bit64, sb = b & sign_bit64, sr = r & sign_bit64;
    *overflow = (sa == sb) && (sr != sa);
  } else {
    *overflow = b > ~a;
  }
  value->bits = r;
}

void subtract_target_integers(target_integer_value* value,
                              target_integer_value subtrahend, int is_signed,
                              int* overflow) {
  uint64_t a = value->bits, b = subtrahend.bits, r = a - b;
  // A signed difference can overflow only when the operand signs differ, and it shows as a result
  // whose sign is not the minuend's: -2^63 - 1 wraps to 2^63-1.
  if (is_signed) {
    bool sa = a & sign_bit64, sb = b & sign_bit64, sr = r & sign_bit64;
    *overflow = (sa != sb) && (sr != sa);
  } else {
    *overflow = b > a;
  }
  value->bits = r;
}

// Only -2^63 has no positive counterpart in 64 bits; negating it sets the flag and leaves the
// pattern unchanged.
void negate_target_integer(target_integer_value* value, int* overflow) {
  *overflow = value->bits == sign_bit64;
  value->bits = uint64_t{0} - value->bits;
}

void multiply_target_integers(target_integer_value* value,
                              target_integer_value multiplier, int is_signed,
                              int* overflow) {
  uint64_t ua = value->bits, ub = multiplier.bits;
  *overflow = 0;
  if (!is_signed) {
    // Dividing the maximum avoids needing a 128-bit product. With ub = 2 the quotient is 2^63-1,
    // so ua = 2^63 is the first value to overflow. A zero multiplier must be kept away from the
    // division.
    if (ub != 0 && UINT64_MAX / ub < ua) *overflow = 1;
  } else {
    int64_t a = static_cast<int64_t>(ua), b = static_cast<int64_t>(ub);
    // Zero and -1 are taken first because the later branches divide by an operand, and INT64_MIN /
    // -1 is itself undefined. The rest compare one operand with the limit divided by the other.
    // For a = -2, b = -2^62, INT64_MAX / a is -(2^62-1), which is greater than b, so the product
    // 2^63 is flagged.
    if (a == 0 || b == 0) {
      // never overflows
    } else if (a == -1) {
      *overflow = b == INT64_MIN;
    } else if (b == -1) {
      *overflow = a == INT64_MIN;
    } else if (a > 0 && b > 0) {
      *overflow = INT64_MAX / b < a;
    } else if (a > 0 && b < -1) {
      *overflow = INT64_MIN / b < a;
    } else if (a < -1 && b > 0) {
      *overflow = INT64_MIN / a < b;
    } else if (a < -1 && b < 0) {
      *overflow = INT64_MAX / a > b;
    }
  }
  // The low 64 bits of a product are the same for signed and unsigned operands, so one unsigned
  // multiplication serves both.
  value->bits = ua * ub;
}

void divide_target_integers(target_integer_value* value,
                            target_integer_value divisor, int is_signed,
                            int* overflow) {
  // A zero divisor gives 0 with the flag set. The flag alone does not tell this from -2^63 / -1; a
  // caller that cares must look at the divisor.
  if (divisor.bits == 0) {
    value->bits = 0;
    *overflow = 1;
    return;
  }
  *overflow = 0;
  if (is_signed) {
    int64_t a = static_cast<int64_t>(value->bits);
    int64_t b = static_cast<int64_t>(divisor.bits);
    // Must be caught before the division, which C++ leaves undefined for this pair.
    if (a == INT64_MIN && b == -1) {
      *overflow = 1;  // the value stays -2^63
      return;
    }
    value->bits = static_cast<uint64_t>(a / b);  // C++ truncates toward zero
  } else {
    value->bits /= divisor.bits;
  }
}

void remainder_target_integers(target_integer_value* value,
                               target_integer_value divisor, int is_signed,
                               int* overflow) {
  if (divisor.bits == 0) {
    value->bits = 0;
    *overflow = 1;
    return;
  }
  *overflow = 0;
  if (is_signed) {
    int64_t a = static_cast<int64_t>(value->bits);
    int64_t b = static_cast<int64_t>(divisor.bits);
    // Any remainder by -1 is 0, and answering directly avoids the undefined INT64_MIN % -1.
    // Otherwise the result takes the dividend's sign: -7 by 3 leaves -1.
    value->bits = b == -1 ? 0 : static_cast<uint64_t>(a % b);
  } else {
    value->bits %= divisor.bits;
  }
}

void shift_left_target_integer(target_integer_value* value, unsigned count,
                               int* overflow) {
  *overflow = 0;
  // Leaving here also keeps 64 - count below 64 in the lost-bits test; a shift by the full width
  // is undefined.
  if (count == 0) return;
  if (count >= 64) {
    *overflow = value->bits != 0;
    value->bits = 0;
    return;
  }
  // Any of the top `count` bits set before the shift is lost.
  *overflow = (value->bits >> (64 - count)) != 0;
  value->bits <<= count;
}

void shift_right_target_integer(target_integer_value* value, unsigned count,
                                int is_signed) {
  bool fill = is_signed && value->sign_bit() &&
              TARG_RIGHT_SHIFT_IS_ARITHMETIC;
  if (count == 0) return;
  // C++ does not define a 64-bit shift by 64, so the outcome is written directly: -1 when filling
  // with ones, otherwise 0.
  if (count >= 64) {
    value->bits = fill ? UINT64_MAX : 0;
    return;
  }
  uint64_t r = value->bits >> count;
  // The mask covers just the vacated top bits. For -8 shifted by 1 it sets bit 63 again, giving
  // -4.
  if (fill) r |= ~(UINT64_MAX >> count);
  value->bits = r;
}

void add_target_integers_mixed(target_integer_value* value, int value_signed,
                               target_integer_value addend, int addend_signed,
                               int* overflow) {
  // The negations reduce the flags to true or false, so two different nonzero values still count
  // as the same signedness.
  if (!value_signed == !addend_signed) {
    add_target_integers(value, addend, value_signed, overflow);
    return;
  }
  target_integer_value signed_operand = value_signed ? *value : addend;
  value->bits += addend.bits;
  // The signed operand, read as signed, must not exceed the result read in
  // the value's signedness.
  *overflow = compare_target_integers(signed_operand, 1, *value, value_signed) > 0;
}

void subtract_target_integers_mixed(target_integer_value* value, int value_signed,
                                    target_integer_value subtrahend,
                                    int subtrahend_signed, int* overflow) {
  if (!value_signed == !subtrahend_signed) {
    subtract_target_integers(value, subtrahend, value_signed, overflow);
    return;
  }
  // Kept because the overflow test needs the value from before the subtraction.
  target_integer_value minuend = *value;
  value->bits -= subtrahend.bits;
  int cmp = compare_target_integers(minuend, value_signed, *value, value_signed);
  // Taking away a negative number can only raise the value, and taking away any other can only
  // lower it or leave it, so a result on the wrong side of the minuend has wrapped. Unsigned 3
  // minus signed 5 gives 2^64-2, which is above 3, and the flag is set.
  if (subtrahend_signed && subtrahend.sign_bit())
    *overflow = cmp > 0;
  else
    *overflow = cmp < 0;
}

target_integer_value low_bits_mask(unsigned n) {
  // Widths outside 1 to 64 give an empty mask; set_integer_kind_limits relies on this for unsigned
  // kinds.
  if (n == 0 || n > 64) return {0};
  // Needs its own case because shifting a 64-bit one by 64 is undefined.
  if (n == 64) return {UINT64_MAX};
  return {(uint64_t{1} << n) - 1};
}

// --- Kinds, sizes and limits -----------------------------------------------------

integer_kind_layout integer_kind_size_and_alignment(integer_kind kind) {
  return {targ_integer_kind_size(kind), targ_integer_kind_alignment(kind)};
}

integer_kind integer_kind_for_size(unsigned bits, int is_signed) {
  unsigned cb = static_cast<unsigned>(TARG_CHAR_BIT);
  bool gnu_mode = fe_settings.gnu_c_mode || fe_settings.gnu_cpp_mode;
  // A width that is not a whole number of target characters matches no kind.
  if (cb == 0 || bits % cb != 0) return ik_none;
  uint64_t bytes = bits / cb;
  for (int k = 0; k < integer_kind_count; ++k) {
    // Plain char comes first in the table and would win whenever its signedness matched. Skipping
    // it in GNU modes makes a character-sized request yield ik_signed_char or ik_unsigned_char.
    if (k == ik_char && gnu_mode) continue;
    // The first match wins, so where int and long have the same size the answer is the int kind.
    if (integer_kind_size_and_alignment(static_cast<integer_kind>(k)).size == bytes &&
        integer_limit_tables[k].is_signed == (is_signed ? 1 : 0))
      return static_cast<integer_kind>(k);
  }
  return ik_none;
}

integer_kind integer_kind_of_data_member_pointer() {
  const integer_kind_layout want = {TARG_SIZEOF_PTR_TO_DATA_MEMBER,
                                    TARG_ALIGNOF_PTR_TO_DATA_MEMBER};
  for (int k = 0; k < integer_kind_count; ++k) {
    integer_kind_layout l = integer_kind_size_and_alignment(static_cast<integer_kind>(k));
    // Size alone is not enough: the kind must also be signed and have the same alignment,
    // otherwise the result is ik_none.
    if (integer_limit_tables[k].is_signed && l.size == want.size &&
        l.alignment == want.alignment)
      return static_cast<integer_kind>(k);
  }
  return ik_none;
}

void set_integer_kind_limits(integer_kind kind) {
  integer_limit_entry& e = integer_limit_tables[kind];
  uint64_t w = integer_kind_size_and_alignment(kind).size * static_cast<unsigned>(TARG_CHAR_BIT);
  if (!e.is_signed) {
    e.minimum = {0};
    e.maximum = low_bits_mask(static_cast<unsigned>(w));
    return;
  }
  // Guards the w - 1 below against wrapping at zero width, and gives kinds wider than 64 bits
  // empty limits.
  if (w == 0 || w > 64) {
    e.minimum = e.maximum = {0};
    return;
  }
  // For a 16-bit kind the maximum is 0x7FFF, and its complement, 0xFFFFFFFFFFFF8000, reads as
  // -32768.
  e.maximum = low_bits_mask(static_cast<unsigned>(w - 1));
  // -2^(w-1), sign-extended to 64 bits.
  e.minimum = {~e.maximum.bits};
}

void reset_integer_limits() {
  // Has to come before the loop, since set_integer_kind_limits chooses its formula by this field.
  // The limits are stored, not recomputed on use, so a later change of sizes or char signedness
  // needs another call.
  integer_limit_tables[ik_char].is_signed = integer_kind_is_signed[ik_char] ? 1 : 0;
  for (int k = 0; k < integer_kind_count; ++k)
    set_integer_kind_limits(static_cast<integer_kind>(k));
}

int value_within_kind_range(integer_kind kind, target_integer_value value,
                            int is_signed) {
  const integer_limit_entry& e = integer_limit_tables[kind];
  return compare_target_integers(value, is_signed, e.minimum, e.is_signed) >= 0 &&
         compare_target_integers(value, is_signed, e.maximum, e.is_signed) <= 0;
}

int value_within_kind_maximum(integer_kind kind, target_integer_value value,
                              int is_signed) {
  const integer_limit_entry& e = integer_limit_tables[kind];
  // There is no lower test, so a negative value passes even for an unsigned kind.
  return compare_target_integers(value, is_signed, e.maximum, e.is_signed) <= 0;
}

int bits_needed_for_value(target_integer_value value, int is_signed) {
  int n = 1;
  // For negative values the count includes the sign bit: -1 needs 1 and -128 needs 8. For others
  // it does not: 127 gives 7, and zero still gives 1.
  if (is_signed && value.sign_bit()) {
    // Smallest n such that bits n-1..63 are all ones.
    while (n < 64 && (value.bits >> (n - 1)) != (UINT64_MAX >> (n - 1))) ++n;
    return n;
  }
  while (n < 64 && (value.bits >> n) != 0) ++n;
  return n;
}

// --- Texts ---------------------------------------------------------------------------

const char* format_target_integer(target_integer_value value, int is_signed,
                                  int hexadecimal, uint64_t size_in_bytes) {
  static char buffer[50];
  // Zero takes the decimal path and prints as "0", without a prefix.
  if (hexadecimal && value.bits != 0) {
    // Show the low-order digits of the type's width.
    uint64_t digits = size_in_bytes * static_cast<unsigned>(TARG_CHAR_BIT) / 4;
    // Falls back to the full 16 digits when the size gives no usable count. With 8-bit characters
    // a size of 2 gives 4 digits, so -1 shows as 0xffff.
    if (digits == 0 || digits > 16) digits = 16;
    uint64_t shown = digits >= 16 ? value.bits
                                   : value.bits & ((uint64_t{1} << (digits * 4)) - 1);
    snprintf(buffer, sizeof buffer, "0x%" PRIx64, shown);
    return buffer;
  }
  if (is_signed)
    snprintf(buffer, sizeof buffer, "%" PRId64, target_integer_as_signed(value));
  else
    snprintf(buffer, sizeof buffer, "%" PRIu64, value.bits);
  return buffer;
}

const char* format_unsigned_to_static_buffer(uint32_t value) {
  static char buffer[16];
  snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(value));
  return buffer;
}

// --- Constants -------------------------------------------------------------------------

int constant_is_signed(const il_constant* c) {
  const il_type* t = skip_typerefs(c->type);
  // A missing type or any kind other than tk_integer counts as unsigned.
  return t && t->kind == tk_integer && integer_kind_signed(t->integer.int_kind);
}

target_integer_value constant_value_as_signed(const il_constant* c, int* flag) {
  *flag = 0;
  return c->integer_value;
}

// The bits come back unchanged; the flag warns that the constant was negative and that its
// unsigned reading is a different number.
target_integer_value constant_value_as_unsigned(const il_constant* c, int* flag) {
  *flag = constant_is_signed(c) && c->integer_value.sign_bit();
  return c->integer_value;
}

int compare_integer_constants(const il_constant* c1, const il_constant* c2) {
  return compare_target_integers(c1->integer_value, constant_is_signed(c1), c2->integer_value,
                                 constant_is_signed(c2));
}

int compare_constant_with_signed(const il_constant* c, int64_t value) {
  return compare_target_integers(c->integer_value, constant_is_signed(c),
                                 target_integer_from_signed(value), 1);
}

int compare_constant_with_unsigned(const il_constant* c, uint64_t value) {
  return compare_target_integers(c->integer_value, constant_is_signed(c),
                                 target_integer_from_unsigned(value), 0);
}

int constants_within_kind_range(const il_constant* low, const il_constant* high,
                                integer_kind kind) {
  const integer_limit_entry& e = integer_limit_tables[kind];
  // Only the low end is held against the minimum and only the high end against the maximum, so the
  // answer covers the whole range only if low does not exceed high.
  return compare_target_integers(low->integer_value, constant_is_signed(low), e.minimum,
                                 e.is_signed) >= 0 &&
         compare_target_integers(high->integer_value, constant_is_signed(high), e.maximum,
                                 e.is_signed) <= 0;
}

int constant_is_kind_maximum(integer_kind kind, const il_constant* c) {
  const integer_limit_entry& e = integer_limit_tables[kind];
  // Compares values, not patterns: a signed -1 is not the maximum of a 64-bit unsigned kind,
  // although the bits are equal.
  return compare_target_integers(c->integer_value, constant_is_signed(c), e.maximum,
                                 e.is_signed) == 0;
}

int bits_needed_for_constant(const il_constant* c) {
  return bits_needed_for_value(c->integer_value, constant_is_signed(c));
}

int case_range_length_is_allowed(const il_constant* first, const il_constant* second) {
  // The difference is taken modulo 2^64, so signedness does not matter: -1 to 1 gives 2. At most
  // 0x100000 values are allowed, counting both ends. A reversed range such as 5 to 3 wraps to
  // 2^64-2 and is refused.
  return second->integer_value.bits - first->integer_value.bits <= 0xFFFFF;
}

const char* format_integer_constant(const il_constant* c) {
  // The text is copied out of format_target_integer's buffer, so later calls to that routine leave
  // it intact.
  static char buffer[50];
  std::snprintf(buffer, sizeof buffer, "%s",
                format_target_integer(c->integer_value, constant_is_signed(c), 0, 8));
  return buffer;
}

const char* format_integer_constant_as_written(const il_constant* c) {
  static char buffer[50];
  const il_type* t = skip_typerefs(c->type);
  // The size only sets the number of hexadecimal digits, used when the constant carries
  // cf1_bit_pattern; without a type 8 bytes are assumed.
  uint64_t size = t ? t->size : 8;
  std::snprintf(buffer, sizeof buffer, "%s",
                format_target_integer(c->integer_value, constant_is_signed(c),
                                      (c->flags1 & cf1_bit_pattern) != 0, size));
  return buffer;
}
