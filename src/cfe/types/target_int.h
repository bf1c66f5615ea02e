// Target integer values: 64-bit two's-complement bit patterns with the
// arithmetic the front end folds constants with, and the per-kind limits
// that folded results are checked against.
//
// No operation here reports anything: each one computes its result modulo
// 2^64 and says through an overflow flag whether the exact result fitted
// 64 bits with the stated signedness. Whether a value fits its own type is
// a separate question, answered with the limit tables.
#pragma once

#include <cstdint>

#include "cfe/types/target_desc.h"

struct il_constant;

// Integer kinds are the target description's.
using integer_kind = an_integer_kind;

// A target integer carries no signedness of its own: every operation is
// told how to read its operands.
struct target_integer_value {
  uint64_t bits;

  uint32_t low() const { return static_cast<uint32_t>(bits); }
  uint32_t high() const { return static_cast<uint32_t>(bits >> 32); }
  bool sign_bit() const { return (bits >> 63) != 0; }
};

inline target_integer_value make_target_integer(uint32_t low, uint32_t high) {
  return {static_cast<uint64_t>(high) << 32 | low};
}
inline target_integer_value target_integer_from_signed(int64_t v) {
  return {static_cast<uint64_t>(v)};
}
inline target_integer_value target_integer_from_unsigned(uint64_t v) {
  return {v};
}
inline int64_t target_integer_as_signed(target_integer_value v) {
  return static_cast<int64_t>(v.bits);
}

struct integer_limit_entry {
  target_integer_value minimum;
  target_integer_value maximum;
  uint8_t is_signed;
};
// One entry per integer kind. The signedness column is fixed except for
// ik_char, which follows the plain-char setting.
extern integer_limit_entry integer_limit_tables[integer_kind_count];

// Sizes come from the target description. Right shifts of negative
// signed values fill with ones while this is set.
extern int TARG_RIGHT_SHIFT_IS_ARITHMETIC;

struct integer_kind_layout {
  uint64_t size;       // bytes
  uint32_t alignment;  // bytes
};

// --- Reading constants -----------------------------------------------------
int constant_is_signed(const il_constant* c);
target_integer_value constant_value_as_signed(const il_constant* c, int* flag);
target_integer_value constant_value_as_unsigned(const il_constant* c, int* flag);

// --- Comparison (results -1, 0, 1) -----------------------------------------
int compare_target_integers(target_integer_value a, int a_signed,
                            target_integer_value b, int b_signed);
int compare_integer_constants(const il_constant* c1, const il_constant* c2);
int compare_constant_with_signed(const il_constant* c, int64_t value);
int compare_constant_with_unsigned(const il_constant* c, uint64_t value);

// --- Arithmetic, in place on the first operand ------------------------------
void add_target_integers(target_integer_value* value, target_integer_value addend,
                         int is_signed, int* overflow);
void subtract_target_integers(target_integer_value* value,
                              target_integer_value subtrahend, int is_signed,
                              int* overflow);
void negate_target_integer(target_integer_value* value, int* overflow);
void multiply_target_integers(target_integer_value* value,
                              target_integer_value multiplier, int is_signed,
                              int* overflow);
void divide_target_integers(target_integer_value* value,
                            target_integer_value divisor, int is_signed,
                            int* overflow);
void remainder_target_integers(target_integer_value* value,
                               target_integer_value divisor, int is_signed,
                               int* overflow);
// count 0..64; callers reject other counts first.
void shift_left_target_integer(target_integer_value* value, unsigned count,
                               int* overflow);
void shift_right_target_integer(target_integer_value* value, unsigned count,
                                int is_signed);
void add_target_integers_mixed(target_integer_value* value, int value_signed,
                               target_integer_value addend, int addend_signed,
                               int* overflow);
void subtract_target_integers_mixed(target_integer_value* value, int value_signed,
                                    target_integer_value subtrahend,
                                    int subtrahend_signed, int* overflow);
target_integer_value low_bits_mask(unsigned n);

// --- Range and kind queries ---------------------------------------------------
int constants_within_kind_range(const il_constant* low, const il_constant* high,
                                integer_kind kind);
// Value read with its own signedness against the kind's limits.
int value_within_kind_range(integer_kind kind, target_integer_value value,
                            int is_signed);
int value_within_kind_maximum(integer_kind kind, target_integer_value value,
                              int is_signed);
int constant_is_kind_maximum(integer_kind kind, const il_constant* c);
int bits_needed_for_value(target_integer_value value, int is_signed);
int bits_needed_for_constant(const il_constant* c);
int case_range_length_is_allowed(const il_constant* first,
                                 const il_constant* second);
integer_kind_layout integer_kind_size_and_alignment(integer_kind kind);
integer_kind integer_kind_for_size(unsigned bits, int is_signed);
integer_kind integer_kind_of_data_member_pointer();
// Signedness as the limit tables record it.
inline bool integer_kind_signed(integer_kind kind) {
  return kind < integer_kind_count && integer_limit_tables[kind].is_signed;
}

// --- Texts (each routine keeps its last result in its own buffer) ------------
const char* format_target_integer(target_integer_value value, int is_signed,
                                  int hexadecimal, uint64_t size_in_bytes);
const char* format_integer_constant(const il_constant* c);
const char* format_integer_constant_as_written(const il_constant* c);
const char* format_unsigned_to_static_buffer(uint32_t value);

// --- Set-up -----------------------------------------------------------------
void set_integer_kind_limits(integer_kind kind);
// Takes plain char's signedness from the target description, then
// computes the limits of every kind.
void reset_integer_limits();
