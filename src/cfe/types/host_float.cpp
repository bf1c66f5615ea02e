/*
 * Keeps floating constants in a host double and does their storage, parsing, integer conversion,
 * arithmetic, classification and printing there. Values are read through load_floating_value,
 * which narrows to float for that kind, and most are written through store_floating_value, which
 * rounds to the kind and decides overflow. The literal parsers round on their own because going
 * through a double could round twice. GNU mode changes the outcome throughout: an out-of-range
 * float becomes infinity instead of an overflow. Many flag parameters are only ever set, so the
 * caller must zero them first, and a set overflow flag makes the store do nothing.
 */
#include "cfe/types/host_float.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"

namespace {

bool gnu_mode() { return type_modes.gnu_c_mode || type_modes.gnu_cpp_mode; }

// The largest finite value of the kind, from the texts the target's
// headers spell them with.
double largest_float() {
  // The decimal text lies slightly under the true float maximum, but the spacing of floats there
  // is far wider than the gap, so the cast to float lands exactly on the maximum.
  static const double v = std::strtod("3.402823466e+38", nullptr);
  return static_cast<double>(static_cast<float>(v));
}

// Mantissa digits and exponent range of a kind; long double has the double
// format on this target.
struct float_format {
  // Counts the implicit leading bit, so 53 for a double.
  int mant_dig;
  // Both exponents follow the <cfloat> convention of a mantissa in [0.5, 1), one more than the
  // exponent of the 1.xxx form.
  int min_exp;
  int max_exp;
};
float_format format_of(float_kind kind) {
  if (kind == fk_float) return {TARG_FLT_MANT_DIG, TARG_FLT_MIN_EXP, TARG_FLT_MAX_EXP};
  if (kind == fk_double) return {TARG_DBL_MANT_DIG, TARG_DBL_MIN_EXP, TARG_DBL_MAX_EXP};
  return {53, -1021, 1024};
}

uint64_t bits_of(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

void set(floating_storage* s, double v) { s->value = v; }

}  // namespace

// --- Storage ---------------------------------------------------------------------------

void store_floating_value(double v, float_kind kind, int* overflow, floating_storage* s) {
  // An overflow already recorded by an earlier step survives, and the storage is left untouched;
  // callers that chain conversions rely on passing the same flag.
  if (*overflow) return;
  set(s, 0.0);
  if (kind != fk_float) {
    set(s, v);  // every host double is within the double range
    return;
  }
  // Infinities and NaNs narrow to float without counting as overflow.
  if (!std::isfinite(v)) {
    set(s, static_cast<double>(static_cast<float>(v)));
    return;
  }
  // A double just above the float maximum may still round down to it. Only when the cast yields
  // infinity is the value out of range; outside GNU mode the flag is then set and the storage
  // keeps the 0.0 written above.
  if (std::fabs(v) > largest_float()) {
    float r = static_cast<float>(v);
    if (std::isinf(r)) {
      if (gnu_mode())
        set(s, static_cast<double>(r));
      else
        *overflow = 1;
      return;
    }
    set(s, static_cast<double>(r));
    return;
  }
  set(s, static_cast<double>(static_cast<float>(v)));
}

// The narrowing makes a float-kind read yield a float value even if the storage holds a more
// precise double.
double load_floating_value(const floating_storage* s, float_kind kind) {
  if (kind == fk_float) return static_cast<double>(static_cast<float>(s->value));
  return s->value;
}

void convert_floating_kind(const floating_storage* s, float_kind from, float_kind to, int* overflow,
                           floating_storage* result, int* nan) {
  // The same kind is a plain copy of the storage, which leaves both flags alone, even for a NaN.
  if (from == to) {
    *result = *s;
    return;
  }
  double v = load_floating_value(s, from);
  if (std::isnan(v) && nan) *nan = 1;
  store_floating_value(v, to, overflow, result);
}

int make_nan_value(floating_storage* s, float_kind kind, int second_variant) {
  // Both patterns have all exponent bits and the top mantissa bit set, so both are quiet NaNs; the
  // second variant also sets bit 20. Widening to double keeps those payload bits.
  uint32_t pattern = second_variant ? 0x7FD00000u : 0x7FC00000u;
  float f;
  std::memcpy(&f, &pattern, sizeof f);
  int overflow = 0;
  store_floating_value(static_cast<double>(f), kind, &overflow, s);
  return 1;
}

int make_infinity_value(floating_storage* s, float_kind kind) {
  int overflow = 0;
  // An infinity passes the store's non-finite branch, so the local overflow flag stays 0 in every
  // mode.
  store_floating_value(HUGE_VAL, kind, &overflow, s);
  return 1;
}

// --- Literals ----------------------------------------------------------------------------

bool decimal_text_to_host_float(const char* text, double* value) {
  // Answers true when the text is out of the double range: strtod gave an infinity or NaN, or it
  // gave zero although the text has a nonzero digit.
  errno = 0;
  double v = std::strtod(text, nullptr);
  *value = v;
  if (std::isinf(v) || std::isnan(v)) return true;
  if (v == 0.0) {
    const char* p = text;
    if (*p == '-') ++p;
    // Only mantissa digits are scanned, as the loop stops at the exponent letter. "1e-400" reads
    // as zero but has the digit 1, so it underflowed; "0.0e5" is a true zero.
    for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p)
      if (*p >= '1' && *p <= '9') return true;
  }
  return false;
}

void decimal_float_literal_to_value(const char* text, float_kind kind, int* overflow,
                                    floating_storage* s) {
  double v = 0;
  bool range_error = decimal_text_to_host_float(text, &v);
  // With the error set, v is zero, infinite or NaN. GNU mode accepts them all; Microsoft mode
  // accepts only the underflow, so there "1e-400" becomes 0 while "1e400" still overflows.
  if (range_error && (gnu_mode() || (std::fabs(v) < 1 && (v != 0 || type_modes.microsoft_mode))))
    range_error = false;
  if (range_error) {
    *overflow = 1;
    set(s, 0.0);
    return;
  }
  if (kind == fk_float && std::isfinite(v)) {
    // Rounded once, from the text, to the nearest float (through a double
    // a value just below the float range's rounding edge would round up
    // to the edge first, and then to infinity).
    float f = std::strtof(text, nullptr);
    // The double was finite but the float is not, as for "1e39"; GNU mode keeps the infinity.
    if (std::isinf(f) && !gnu_mode()) {
      *overflow = 1;
      set(s, 0.0);
      return;
    }
    set(s, static_cast<double>(f));
    return;
  }
  store_floating_value(v, kind, overflow, s);
}

// Collects the digits into a 128-bit integer, then rounds once, half to even, to the bits the kind
// can hold. For "0x1.8p1" N is 0x18 = 24 and the exponent is -4 + 1 = -3, giving 24 / 8 = 3.
void hex_float_literal_to_value(const char* text, float_kind kind, int* inexact,
                                floating_storage* s, int* overflow) {
  *inexact = 0;
  set(s, 0.0);
  const char* p = text;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  // The significant digits as a 128-bit integer N, value N * 2^exponent.
  uint64_t hi = 0, lo = 0;
  int digits = 0;
  int64_t exponent = 0;
  bool sticky = false, seen_point = false, significant = false;
  auto hex_value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (;; ++p) {
    if (*p == '.' && !seen_point) {
      seen_point = true;
      continue;
    }
    int d = hex_value(*p);
    if (d < 0) break;
    // Leading zeros take up none of the 32 digit places, but those after the point still scale the
    // value by 1/16 each.
    if (!significant && d == 0) {
      if (seen_point) exponent -= 4;
      continue;
    }
    significant = true;
    if (digits < 32) {
      hi = hi << 4 | lo >> 60;
      lo = lo << 4 | static_cast<uint64_t>(d);
      ++digits;
      if (seen_point) exponent -= 4;
    } else {
      // The 128 bits are full. Further digits matter only as a nonzero remainder for rounding, and
      // those before the point raise the exponent instead.
      if (d) sticky = true;
      if (!seen_point) exponent += 4;
    }
  }
  if (*p == 'p' || *p == 'P') {
    ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t e = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
      // Stops accumulating once e passes 100000, so a very long exponent cannot overflow; the loop
      // still consumes its digits. Such an exponent is already beyond the range of every kind.
      if (e <= 100000) e = e * 10 + (*p - '0');
    }
    exponent += negative ? -e : e;
  }
  // A zero is exact whatever its exponent. Leaving here also keeps __builtin_clzll from being
  // called on 0, which is undefined.
  if (!significant) return;
  int top = hi ? 127 - __builtin_clzll(hi) : 63 - __builtin_clzll(lo);
  auto bit = [&](int i) -> bool {
    if (i < 0) return false;
    return i >= 64 ? (hi >> (i - 64)) & 1 : (lo >> i) & 1;
  };
  auto any_below = [&](int i) -> bool {  // any set bit in positions [0, i)
    if (i <= 0) return false;
    if (i >= 128) return hi || lo;
    // A shift by 64 would be undefined, hence the separate mask for i == 64.
    if (i <= 64) return (lo & ((i == 64) ? ~0ull : ((1ull << i) - 1))) != 0;
    return lo || (hi & ((1ull << (i - 64)) - 1));
  };
  float_format f = format_of(kind);
  // Converts to the exponent of the 1.xxx form: -1021 becomes -1022, the lowest normal double
  // exponent.
  const int64_t emin = f.min_exp - 1;
  const int64_t emax = f.max_exp - 1;
  int64_t e = top + exponent;  // value is 1.xxx * 2^e
  int64_t keep = f.mant_dig;
  // Each step below emin costs one bit. A double with e = -1074 keeps 53 - 52 = 1 bit, and with e
  // = -1075 none.
  if (e < emin) keep -= emin - e;  // subnormal: fewer bits
  uint64_t kept = 0;
  bool lost = sticky;
  // The value is kept * 2^scale: the unit of the last kept bit is fixed
  // in the subnormal range.
  int64_t scale = e < emin ? emin - f.mant_dig + 1 : e - f.mant_dig + 1;
  if (keep > 0) {
    int low = top - static_cast<int>(keep) + 1;  // lowest kept bit position
    for (int i = top; i >= low && i >= 0; --i) kept = kept << 1 | (bit(i) ? 1 : 0);
    // N had fewer bits than the mantissa, so zeros fill the rest. For 24 as a double, top is 4 and
    // low is -48, and the shift by 48 makes up the 53 bits.
    if (low < 0) kept <<= -low;
    bool round = bit(low - 1);
    bool rest = any_below(low - 1) || sticky;
    lost = round || rest;
    // Above half rounds up, and an exact half only when the kept value is odd. A carry out of the
    // top bit gives a power of two, which ldexp below still scales correctly.
    if (round && (rest || (kept & 1))) ++kept;
  } else {
    // Not even the leading bit survives: the value rounds to zero or to
    // the smallest subnormal (a tie goes to zero, the even one).
    kept = keep == 0 && (any_below(top) || sticky) ? 1 : 0;
    keep = 0;
    lost = true;
  }
  *inexact = lost ? 1 : 0;
  // The storage still holds 0.0 and inexact is set. Strict modes report the underflow through the
  // overflow flag.
  if (kept == 0) {
    // Below half the smallest subnormal: an underflow.
    if (!gnu_mode() && !type_modes.microsoft_mode) *overflow = 1;
    return;
  }
  double v = std::ldexp(static_cast<double>(kept), static_cast<int>(scale));
  // The exponent test alone is not enough: rounding can carry a value with e == emax past the
  // maximum.
  if (e > emax || std::isinf(v) || (kind == fk_float && std::fabs(v) > largest_float())) {
    if (gnu_mode()) {
      set(s, HUGE_VAL);
      return;
    }
    *overflow = 1;
    return;
  }
  set(s, kind == fk_float ? static_cast<double>(static_cast<float>(v)) : v);
}

// --- Integers ------------------------------------------------------------------------------

void signed_integer_to_float(int64_t v, int* overflow, float_kind kind, floating_storage* s) {
  // Converts straight to float to round once. 2^60 + 2^36 + 1 must round up to 2^60 + 2^37;
  // through a double the 1 is lost, leaving a tie that goes down to 2^60.
  if (kind == fk_float) {
    store_floating_value(static_cast<double>(static_cast<float>(v)), kind, overflow, s);
    return;
  }
  store_floating_value(static_cast<double>(v), kind, overflow, s);
}

void unsigned_integer_to_float(uint64_t v, int* overflow, float_kind kind, floating_storage* s) {
  if (kind == fk_float) {
    store_floating_value(static_cast<double>(static_cast<float>(v)), kind, overflow, s);
    return;
  }
  store_floating_value(static_cast<double>(v), kind, overflow, s);
}

void target_integer_to_float(target_integer_value v, int is_signed, float_kind kind, int* overflow,
                             floating_storage* s) {
  // The full 64 bits are reinterpreted, so a narrower negative value has to arrive sign-extended.
  if (is_signed)
    signed_integer_to_float(static_cast<int64_t>(v.bits), overflow, kind, s);
  else
    unsigned_integer_to_float(v.bits, overflow, kind, s);
}

// Truncates toward zero. On failure the value is 0 and the flag is set; neither flag is cleared on
// success.
void floating_to_signed_integer(const floating_storage* s, float_kind kind, int64_t* value,
                                int* out_of_range, int* nan) {
  double v = load_floating_value(s, kind);
  *value = 0;
  if (std::isnan(v)) {
    if (nan) *nan = 1;
    *out_of_range = 1;
    return;
  }
  // Both bounds are exact doubles. The upper one, 2^63, is excluded since the int64_t maximum has
  // no double of its own; the lower one, -2^63, is valid.
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) {
    *out_of_range = 1;
    return;
  }
  *value = static_cast<int64_t>(v);
}

void floating_to_unsigned_integer(const floating_storage* s, float_kind kind, uint64_t* value,
                                  int* out_of_range, int* nan) {
  double v = load_floating_value(s, kind);
  *value = 0;
  if (std::isnan(v)) {
    if (nan) *nan = 1;
    *out_of_range = 1;
    return;
  }
  // Truncating before the test lets -0.5 convert to 0, while -1.0 is out of range.
  double t = std::trunc(v);
  if (!std::isfinite(v) || t >= 18446744073709551616.0 || t < 0) {
    *out_of_range = 1;
    return;
  }
  *value = static_cast<uint64_t>(t);
}

target_integer_value saturated_integer_for_floating(const floating_storage* s, float_kind kind,
                                                    const il_type* integer_type) {
  integer_kind ik = skip_typerefs(integer_type)->integer.int_kind;
  double v = load_floating_value(s, kind);
  // Chooses by sign alone without checking whether the value would fit, so it suits a conversion
  // already found out of range. A NaN compares false and takes the maximum.
  return v < 0 ? integer_limit_tables[ik].minimum : integer_limit_tables[ik].maximum;
}

// --- Arithmetic -----------------------------------------------------------------------------

namespace {

enum class float_op { add, subtract, multiply, divide };

// Computes in double and lets the store round to the kind. Both operands are loaded before the
// result is written, so result may be the same storage as a or b. An invalid operation still
// stores its result.
void binary(float_op op, const floating_storage* a, const floating_storage* b, float_kind kind,
            floating_storage* result, int* overflow, int* invalid) {
  *overflow = 0;
  *invalid = 0;
  double x = load_floating_value(a, kind);
  double y = load_floating_value(b, kind);
  double r = 0;
  switch (op) {
    case float_op::add: r = x + y; break;
    case float_op::subtract: r = x - y; break;
    case float_op::multiply: r = x * y; break;
    case float_op::divide: r = x / y; break;
  }
  if (!std::isfinite(x) || !std::isfinite(y) || std::isnan(r)) *invalid = 1;
  // A nonzero finite value divided by zero is an infinity, not a NaN, so the test above misses it.
  if (op == float_op::divide && y == 0) *invalid = 1;
  // The sign of a NaN the host produces is not dependable, so it is set to the product of the
  // operand signs: 0.0 / -0.0 gives a NaN with the sign bit set.
  if ((op == float_op::multiply || op == float_op::divide) && std::isnan(r) &&
      std::signbit(r) != (std::signbit(x) != std::signbit(y)))
    r = -r;
  store_floating_value(r, kind, overflow, result);
}

}  // namespace

void add_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                         floating_storage* result, int* overflow, int* invalid) {
  binary(float_op::add, a, b, kind, result, overflow, invalid);
}
void subtract_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                              floating_storage* result, int* overflow, int* invalid) {
  binary(float_op::subtract, a, b, kind, result, overflow, invalid);
}
void multiply_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                              floating_storage* result, int* overflow, int* invalid) {
  binary(float_op::multiply, a, b, kind, result, overflow, invalid);
}
void divide_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                            floating_storage* result, int* overflow, int* invalid) {
  binary(float_op::divide, a, b, kind, result, overflow, invalid);
}

void negate_floating_value(const floating_storage* a, float_kind kind, floating_storage* result,
                           int* overflow, int* invalid) {
  *overflow = 0;
  double x = load_floating_value(a, kind);
  *invalid = std::isfinite(x) ? 0 : 1;
  store_floating_value(-x, kind, overflow, result);
}

// Answers -1, 0 or 1. A NaN operand also answers 0, so the caller must look at unordered, zeroed
// beforehand, before taking 0 as equal.
int compare_floating_values(const floating_storage* a, const floating_storage* b, float_kind kind,
                            int* unordered) {
  double x = load_floating_value(a, kind);
  double y = load_floating_value(b, kind);
  if (std::isnan(x) || std::isnan(y)) {
    *unordered = 1;
    return 0;
  }
  return x < y ? -1 : x > y ? 1 : 0;
}

// --- Classification -------------------------------------------------------------------------

int floating_value_is_nan(const floating_storage* s, float_kind kind) {
  return std::isnan(load_floating_value(s, kind));
}
int floating_value_is_not_finite(const floating_storage* s, float_kind kind) {
  return !std::isfinite(load_floating_value(s, kind));
}
int floating_value_is_infinite(const floating_storage* s, float_kind kind) {
  return std::isinf(load_floating_value(s, kind));
}
int floating_value_is_zero(const floating_storage* s, float_kind kind) {
  return load_floating_value(s, kind) == 0.0;
}
int floating_value_is_negative(const floating_storage* s, float_kind kind) {
  return load_floating_value(s, kind) < 0.0;
}
int floating_sign_bit(const floating_storage* s, float_kind kind) {
  double v = load_floating_value(s, kind);
  // A NaN compares false with everything, so its sign has to come from the bit.
  return std::isnan(v) ? std::signbit(v) != 0 : v < 0.0;
}

// The biased exponent: 0 for zeros and subnormals, all ones for infinities and NaNs. 1.0 gives 127
// as a float and 1023 otherwise.
int floating_exponent_field(const floating_storage* s, float_kind kind) {
  if (kind == fk_float) {
    float f = static_cast<float>(s->value);
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return static_cast<int>((b >> 23) & 0xFF);
  }
  return static_cast<int>((bits_of(s->value) >> 52) & 0x7FF);
}

int floating_value_is_normal(const floating_storage* s, float_kind kind, int* unknown) {
  if (unknown) *unknown = 0;
  if (floating_value_is_not_finite(s, kind)) return 0;
  // A field of 0 means zero or subnormal, neither of which is normal.
  return floating_exponent_field(s, kind) > 0;
}

// Compares bits, not values: 0.0 and -0.0 differ, and a NaN equals itself when the payloads match.
int floating_values_identical(const floating_storage* a, const floating_storage* b) {
  return bits_of(a->value) == bits_of(b->value);
}

uint32_t floating_value_hash(const floating_storage* s) {
  uint64_t b = bits_of(s->value);
  uint32_t h = 0;
  // Sums the eight bytes, so values with identical bits hash alike. 1.0 is 0x3FF0 followed by
  // zeros and gives 63 + 240 = 303; the sum cannot exceed 2040.
  for (int i = 0; i < 8; ++i) h += static_cast<uint32_t>((b >> (8 * i)) & 0xFF);
  return h;
}

// --- Texts -------------------------------------------------------------------------------------

const char* format_floating_value(const floating_storage* s, float_kind kind, int* nan,
                                  int* positive_infinity, int* negative_infinity) {
  // Shared by all calls, so a finite result lasts only until the next call; a caller that needs
  // two texts must copy the first.
  static char buffer[64];
  double v = load_floating_value(s, kind);
  if (nan) *nan = 0;
  if (positive_infinity) *positive_infinity = 0;
  if (negative_infinity) *negative_infinity = 0;
  if (std::isnan(v)) {
    if (nan) *nan = 1;
    return "NaN";
  }
  if (std::isinf(v)) {
    if (v > 0) {
      if (positive_infinity) *positive_infinity = 1;
      return "+Infinity";
    }
    if (negative_infinity) *negative_infinity = 1;
    return "-Infinity";
  }
  if (v == 0 && std::signbit(v)) return "-0.0";
  int precision = kind == fk_float ? 10 : kind == fk_double ? 19 : 17;
  std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
  // "%g" prints 1.0 as "1"; the suffix makes it "1.0" so that the text still reads as floating.
  if (!std::strchr(buffer, '.') && !std::strchr(buffer, 'e'))
    std::strncat(buffer, ".0", sizeof buffer - std::strlen(buffer) - 1);
  return buffer;
}

const char* floating_value_bytes_as_hex(float_kind kind, const floating_storage* s) {
  static char buffer[40];
  // The float kind prints its own 32-bit pattern rather than the double's: 1.0 is 3f800000 here
  // and 3ff0000000000000 below.
  if (kind == fk_float) {
    float f = static_cast<float>(s->value);
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    std::snprintf(buffer, sizeof buffer, "%08x", b);
  } else {
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(bits_of(s->value)));
  }
  return buffer;
}

const char* vector_bytes_as_hex(int vector_element_kind, const uint8_t bytes[16]) {
  static char buffer[64];
  char* out = buffer;
  size_t room = sizeof buffer;
  // Appends one element and advances only if it fitted whole. The longest form, 16 bytes with 15
  // commas, takes 47 characters of the 64.
  auto put = [&](const char* fmt, unsigned v) {
    int n = std::snprintf(out, room, fmt, v);
    if (n > 0 && static_cast<size_t>(n) < room) {
      out += n;
      room -= static_cast<size_t>(n);
    }
  };
  switch (vector_element_kind) {
    case vk_signed_char:
    case vk_unsigned_char:
    case vk_boolean_char:
      for (int i = 0; i < 16; ++i) put(i < 15 ? "%02x," : "%02x", bytes[i]);
      break;
    case vk_signed_long:
    case vk_unsigned_long:
    case vk_boolean_long:
    case vk_float:
      for (int i = 0; i < 4; ++i) {
        // Elements are assembled with the first byte most significant, independent of the host's
        // byte order: 3f 80 00 00 prints as 3f800000.
        unsigned w = static_cast<unsigned>(bytes[4 * i]) << 24 | bytes[4 * i + 1] << 16 |
                     bytes[4 * i + 2] << 8 | bytes[4 * i + 3];
        put(i < 3 ? "%08x," : "%08x", w);
      }
      break;
    case vk_signed_short:
    case vk_unsigned_short:
    case vk_boolean_short:
    case vk_pixel:
      for (int i = 0; i < 8; ++i)
        put(i < 7 ? "%04x," : "%04x", static_cast<unsigned>(bytes[2 * i]) << 8 | bytes[2 * i + 1]);
      break;
    default:
      break;
  }
  return buffer;
}

void reset_host_float() {}
