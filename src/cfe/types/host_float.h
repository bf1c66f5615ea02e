// Floating constants: values of the target's floating kinds held as host
// doubles rounded to their kind (long double has the double format on this
// target), the load and store rules with their range checks, decimal and
// hexadecimal literals, conversions to and from integers, the arithmetic
// constant folding uses, classification and the texts of diagnostics and
// dumps. Nothing is reported here: results come with flags and the
// callers choose the message.
#pragma once

#include <cstdint>

#include "cfe/il/il_constants.h"
#include "cfe/il/il_types.h"

// Stores v rounded to the kind; a finite value beyond the kind's range sets
// *overflow and leaves zero (outside GNU modes, where it becomes infinite).
// Nothing happens when *overflow is already set.
void store_floating_value(double v, float_kind kind, int* overflow, floating_storage* s);
double load_floating_value(const floating_storage* s, float_kind kind);
void convert_floating_kind(const floating_storage* s, float_kind from, float_kind to, int* overflow,
                           floating_storage* result, int* nan);
int make_nan_value(floating_storage* s, float_kind kind, int second_variant);
int make_infinity_value(floating_storage* s, float_kind kind);

// Literals. A decimal text out of range sets *overflow (message 30 for the
// caller), except where the modes accept it. A hexadecimal text is rounded
// to the nearest value of the kind (round to nearest even), also into the
// subnormal range; *inexact when bits were lost.
bool decimal_text_to_host_float(const char* text, double* value);
void decimal_float_literal_to_value(const char* text, float_kind kind, int* overflow,
                                    floating_storage* s);
void hex_float_literal_to_value(const char* text, float_kind kind, int* inexact,
                                floating_storage* s, int* overflow);

// Integers.
void signed_integer_to_float(int64_t v, int* overflow, float_kind kind, floating_storage* s);
void unsigned_integer_to_float(uint64_t v, int* overflow, float_kind kind, floating_storage* s);
void target_integer_to_float(target_integer_value v, int is_signed, float_kind kind, int* overflow,
                             floating_storage* s);
// Truncated toward zero; *out_of_range when the truncated value does not
// fit (a negative value whose truncation is 0 fits an unsigned integer).
void floating_to_signed_integer(const floating_storage* s, float_kind kind, int64_t* value,
                                int* out_of_range, int* nan);
void floating_to_unsigned_integer(const floating_storage* s, float_kind kind, uint64_t* value,
                                  int* out_of_range, int* nan);
target_integer_value saturated_integer_for_floating(const floating_storage* s, float_kind kind,
                                                    const il_type* integer_type);

// Arithmetic on operands of one kind.
void add_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                         floating_storage* result, int* overflow, int* invalid);
void subtract_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                              floating_storage* result, int* overflow, int* invalid);
void multiply_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                              floating_storage* result, int* overflow, int* invalid);
void divide_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                            floating_storage* result, int* overflow, int* invalid);
void negate_floating_value(const floating_storage* a, float_kind kind, floating_storage* result,
                           int* overflow, int* invalid);
// -1, 0 or 1; a NaN operand sets *unordered and answers 0.
int compare_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                            int* unordered);

// Classification.
int floating_value_is_nan(const floating_storage* s, float_kind kind);
int floating_value_is_not_finite(const floating_storage* s, float_kind kind);
int floating_value_is_infinite(const floating_storage* s, float_kind kind);
int floating_value_is_zero(const floating_storage* s, float_kind kind);
int floating_value_is_negative(const floating_storage* s, float_kind kind);
int floating_sign_bit(const floating_storage* s, float_kind kind);
// *unknown when the exponent field cannot be read.
int floating_value_is_normal(const floating_storage* s, float_kind kind, int* unknown);
int floating_exponent_field(const floating_storage* s, float_kind kind);

int floating_values_identical(const floating_storage* a, const floating_storage* b);
uint32_t floating_value_hash(const floating_storage* s);

// Texts (static buffers, overwritten by the next call).
const char* format_floating_value(const floating_storage* s, float_kind kind, int* nan,
                                  int* positive_infinity, int* negative_infinity);
const char* floating_value_bytes_as_hex(float_kind kind, const floating_storage* s);
const char* vector_bytes_as_hex(int vector_element_kind, const uint8_t bytes[16]);

void reset_host_float();
