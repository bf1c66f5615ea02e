// Numeric helpers of the back end's constant arithmetic: denormal tests,
// the arithmetic's limits, and fitting and overflow tests of small types.
#pragma once

#include <cstdint>

// Limits used by the constant arithmetic, set by init_tcon_limits.
extern int tcon_limit_count;    // 10
extern double tcon_two_pow_31;  // 2147483648.0
extern double tcon_two_pow_64;  // 18446744073709551616.0
void init_tcon_limits();

// Type code 10 (R8): 1 when the value is a denormal double. Type code 9
// (R4): 1 when the value taken as a float is a denormal, or when its
// magnitude is non-zero and below the smallest normal float. Otherwise 0.
int tcon_is_denormal(int type_code, double value);
// Truncates the value to the width of the type (I1/U1 8 bits, I2/U2 16),
// then applies the extension of the operation: 29 sign-extends 16 bits,
// 32 zero-extends 8 bits, 33 zero-extends 16 bits, 55 sign-extends 8 bits.
int32_t tcon_fit_to_size(int type_code, int32_t value, int operation);
// 1 unless the 32-bit multiply overflows: for operation 108 (signed) when
// the 32-bit product differs from the 64-bit one, for 113 (unsigned) when
// the product needs more than 32 bits. 64-bit operand types (4 I8, 8 U8)
// are not checked.
int tcon_multiply_fits(int operation, int type1, int32_t value1, int type2, int32_t value2);
