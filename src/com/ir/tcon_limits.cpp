// Numeric helpers of the constant arithmetic.
#include "com/ir/tcon_limits.h"

#include <cmath>

// All three limits read as zero until init_tcon_limits has run.
int tcon_limit_count = 0;
double tcon_two_pow_31 = 0;
double tcon_two_pow_64 = 0;

void init_tcon_limits() {
  tcon_limit_count = 10;
  tcon_two_pow_31 = 2147483648.0;
  tcon_two_pow_64 = 18446744073709551616.0;
}

int tcon_is_denormal(int type_code, double value) {
  if (type_code == 10) return std::fpclassify(value) == FP_SUBNORMAL;
  if (type_code == 9) {
    float f = static_cast<float>(value);
    if (std::fpclassify(f) == FP_SUBNORMAL) return 1;
    // Catches what the cast hides: 1e-50 becomes 0.0f, which is not subnormal, yet the double is
    // non-zero and below 2^-126, so the answer is 1.
    return value != 0 && std::fabs(value) < 0x1p-126 ? 1 : 0;
  }
  return 0;
}

// Width in bits of the small integer type codes (I1, I2, U1, U2); 0 for
// the others, which are not cut.
static int small_type_bits(int type_code) {
  switch (type_code) {
    case 1: case 5: return 8;
    case 2: case 6: return 16;
    default: return 0;
  }
}

int32_t tcon_fit_to_size(int type_code, int32_t value, int operation) {
  uint32_t v = static_cast<uint32_t>(value);
  int bits = small_type_bits(type_code);
  // The cut clears the upper bits before any extension: -1 of type 1 becomes 255, and operation 29
  // then still gives 255.
  if (bits == 8) v &= 0xffu;
  if (bits == 16) v &= 0xffffu;
  switch (operation) {
    case 29: return static_cast<int16_t>(v & 0xffff);
    case 32: return static_cast<int32_t>(v & 0xff);
    case 33: return static_cast<int32_t>(v & 0xffff);
    case 55: return static_cast<int8_t>(v & 0xff);
    default: return static_cast<int32_t>(v);
  }
}

int tcon_multiply_fits(int operation, int type1, int32_t value1, int type2, int32_t value2) {
  if (type1 == 4 || type1 == 8 || type2 == 4 || type2 == 8) return 1;
  if (operation == 108) {
    int64_t wide = static_cast<int64_t>(value1) * value2;
    // 65536 * 65536 is 2^32, whose low word 0 differs from it, so the answer is 0.
    return static_cast<int32_t>(static_cast<uint32_t>(wide)) == wide;
  }
  if (operation == 113) {
    // Going through uint32_t first prevents sign extension: -1 counts as 4294967295, and times 2
    // leaves 1 in the high word.
    uint64_t wide = static_cast<uint64_t>(static_cast<uint32_t>(value1)) * static_cast<uint32_t>(value2);
    return (wide >> 32) == 0;
  }
  return 1;
}
