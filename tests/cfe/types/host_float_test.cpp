/*
 * Checks floating-point work done for the target: parsing literals, arithmetic, comparison,
 * integer conversion and printing. Values travel in floating_storage as a double, while a separate
 * float_kind says which precision and range apply, so one stored number can overflow as float and
 * be fine as double. Results come back through out parameters for the value and for conditions
 * such as overflow, invalid or inexact. The literal tests also switch compiler modes, which
 * changes how out-of-range input is reported.
 */
#include "cfe/types/host_float.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "cfe/types/layout_fixture.h"

namespace {

class HostFloat : public LayoutFixture {
 protected:
  static floating_storage value(double v) { return floating_storage{v}; }
  // The type modes are reloaded after the flag changes, in both directions, so that settings
  // derived from it follow.
  static void microsoft(bool on) {
    fe_settings.microsoft_mode = on;
    load_type_modes();
  }
};

TEST_F(HostFloat, DecimalLiteralsAndTheirRanges) {
  struct row {
    const char* text;
    float_kind kind;
    bool overflow;
    double expected;
  };
  // The overflow flag also covers values too small: 1e-400 is below any double and is flagged.
  // 1e-50 is a nonzero double that merely rounds to 0 as float, so it is not.
  const row standard[] = {
      {"3.5e38", fk_float, true, 0},
      {"3.4028235e38", fk_float, false, static_cast<double>(FLT_MAX)},
      {"1e-400", fk_double, true, 0},
      {"1e999", fk_double, true, 0},
      {"1e-50", fk_float, false, 0},  // an underflow that is not zero as a double
      {"0.1", fk_float, false, static_cast<double>(0.1f)},
      {"0.1", fk_double, false, 0.1},
  };
  for (const row& r : standard) {
    int overflow = 0;
    // Starting from 1 means the row expecting 0 fails if nothing is stored.
    floating_storage s{1};
    decimal_float_literal_to_value(r.text, r.kind, &overflow, &s);
    EXPECT_EQ(overflow != 0, r.overflow) << r.text;
    if (!r.overflow) {
      EXPECT_EQ(s.value, r.expected) << r.text;
    }
  }
  int overflow = 0;
  floating_storage s{1};
  microsoft(true);
  decimal_float_literal_to_value("1e-400", fk_double, &overflow, &s);
  EXPECT_EQ(overflow, 0);
  EXPECT_EQ(s.value, 0.0);
  // Microsoft mode goes off before GNU mode comes on, so the two are not tested mixed.
  microsoft(false);
  gnu_c();
  decimal_float_literal_to_value("3.5e38", fk_float, &overflow, &s);
  EXPECT_EQ(overflow, 0);
  // 3.5e38 is finite as a double, so infinity shows that the range of float was applied.
  EXPECT_TRUE(std::isinf(s.value));
  decimal_float_literal_to_value("1e999", fk_double, &overflow, &s);
  EXPECT_EQ(overflow, 0);
  EXPECT_TRUE(std::isinf(s.value));
}

TEST_F(HostFloat, HexadecimalLiteralsRoundToTheNearestValue) {
  struct row {
    const char* text;
    float_kind kind;
    double expected;
    int inexact;
    int overflow;
  };
  // Expected and inexact are compared only where overflow is 0. Ties go to the even neighbour:
  // 0x1.ffffffp127 lies halfway between FLT_MAX and 2^128, rounds up and overflows.
  // 0x1.000002p-150 is just over half the smallest subnormal, so it rounds up to 2^-149 rather
  // than to zero. 0xA.Bp4 is 10.6875 * 16 = 171. In the last row the far digit cannot change the
  // value but must still set inexact.
  const row rows[] = {
      {"0x1p-149", fk_float, std::ldexp(1.0, -149), 0, 0},
      // Within range: rounded (a tie, to the even neighbour 2^-148), not rejected.
      {"0x1.8p-149", fk_float, std::ldexp(1.0, -148), 1, 0},
      {"0x1.4p-149", fk_float, std::ldexp(1.0, -149), 1, 0},
      {"0x1p-150", fk_float, 0, 1, 1},  // half the smallest subnormal: ties to zero, underflow
      {"0x1.000002p-150", fk_float, std::ldexp(1.0, -149), 1, 0},
      {"0x1.fffffffffffff8p0", fk_double, 2.0, 1, 0},
      {"0x1.fffffep127", fk_float, static_cast<double>(FLT_MAX), 0, 0},
      {"0x1.ffffffp127", fk_float, 0, 1, 1},
      {"0x1p1024", fk_double, 0, 0, 1},
      {"0x0.8p0", fk_double, 0.5, 0, 0},
      {"0xA.Bp4", fk_double, 171.0, 0, 0},
      {"0x0p0", fk_double, 0.0, 0, 0},
      {"0x1.0000000000000000000000000000000001p0", fk_double, 1.0, 1, 0},
  };
  for (const row& r : rows) {
    int inexact = -1, overflow = 0;
    // Neither 7 here nor -1 for inexact is expected by any row, so an output left unwritten is
    // caught.
    floating_storage s{7};
    hex_float_literal_to_value(r.text, r.kind, &inexact, &s, &overflow);
    EXPECT_EQ(overflow, r.overflow) << r.text;
    if (!r.overflow) {
      EXPECT_EQ(s.value, r.expected) << r.text;
      EXPECT_EQ(inexact, r.inexact) << r.text;
    }
  }
}

TEST_F(HostFloat, ArithmeticFlagsAndNans) {
  floating_storage r{0};
  int overflow = 0, invalid = 0;
  floating_storage big = value(3e38), two = value(2.0);
  // 3e38 * 2 = 6e38 exceeds FLT_MAX, about 3.4e38, but not the range of double. The second call
  // must also clear the flag set by the first.
  multiply_floating_values(&big, &two, fk_float, &r, &overflow, &invalid);
  EXPECT_EQ(overflow, 1);
  multiply_floating_values(&big, &two, fk_double, &r, &overflow, &invalid);
  EXPECT_EQ(overflow, 0);
  EXPECT_EQ(r.value, 6e38);
  floating_storage inf = value(HUGE_VAL), neg = value(-0.0);
  multiply_floating_values(&inf, &neg, fk_float, &r, &overflow, &invalid);
  EXPECT_EQ(invalid, 1);
  EXPECT_TRUE(std::isnan(r.value));
  EXPECT_TRUE(std::signbit(r.value));
  floating_storage one = value(1), zero = value(0);
  divide_floating_values(&one, &zero, fk_double, &r, &overflow, &invalid);
  EXPECT_EQ(invalid, 1);
  EXPECT_TRUE(std::isinf(r.value));
  floating_storage nan{0};
  make_nan_value(&nan, fk_double, 0);
  int unordered = 0;
  // For a NaN the return value is 0, so callers have to read unordered before trusting the result
  // as an ordering.
  EXPECT_EQ(compare_floating_values(&nan, &one, fk_double, &unordered), 0);
  EXPECT_EQ(unordered, 1);
  // Float sums are rounded once, to float.
  floating_storage a = value(static_cast<double>(1.0f)), b = value(static_cast<double>(5.9604645e-08f));
  add_floating_values(&a, &b, fk_float, &r, &overflow, &invalid);
  EXPECT_EQ(static_cast<float>(r.value), 1.0f + 5.9604645e-08f);
}

TEST_F(HostFloat, IntegerConversions) {
  int64_t i = 0;
  uint64_t u = 0;
  int out = 0, nan = 0;
  // This is 2^63, one more than the largest int64_t.
  floating_storage s = value(9223372036854775808.0);
  floating_to_signed_integer(&s, fk_double, &i, &out, &nan);
  EXPECT_EQ(out, 1);
  s = value(1e19);
  // Cleared because the signed case left it at 1. 1e19 is beyond int64_t but below 2^64, about
  // 1.8e19.
  out = 0;
  floating_to_unsigned_integer(&s, fk_double, &u, &out, &nan);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(u, 10000000000000000000ull);
  // The truncation of -0.5 is 0, which an unsigned integer holds.
  s = value(-0.5);
  floating_to_unsigned_integer(&s, fk_double, &u, &out, &nan);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(u, 0u);
  s = value(-1.0);
  floating_to_unsigned_integer(&s, fk_double, &u, &out, &nan);
  EXPECT_EQ(out, 1);
  floating_storage f{0};
  int overflow = 0;
  unsigned_integer_to_float(0xFFFFFFFFFFFFFFFFull, &overflow, fk_double, &f);
  // 2^64 - 1 needs 64 significant bits and double has 53, so it rounds up to 2^64.
  EXPECT_EQ(f.value, 18446744073709551616.0);
  // Rounded once to float, as the target rounds.
  signed_integer_to_float(0x1000000100000001ll, &overflow, fk_float, &f);
  EXPECT_EQ(static_cast<float>(f.value), static_cast<float>(0x1000000100000001ll));
}

TEST_F(HostFloat, Texts) {
  floating_storage s = value(1.0);
  EXPECT_STREQ(format_floating_value(&s, fk_float, nullptr, nullptr, nullptr), "1.0");
  s = value(-0.0);
  EXPECT_STREQ(format_floating_value(&s, fk_double, nullptr, nullptr, nullptr), "-0.0");
  // The text has ten significant digits, enough to show that 0.1f is not exactly 0.1.
  s = value(static_cast<double>(0.1f));
  EXPECT_STREQ(format_floating_value(&s, fk_float, nullptr, nullptr, nullptr), "0.1000000015");
  int positive = 0;
  s = value(HUGE_VAL);
  EXPECT_STREQ(format_floating_value(&s, fk_double, nullptr, &positive, nullptr), "+Infinity");
  EXPECT_EQ(positive, 1);
  s = value(1.0);
  // The most significant byte is printed first, and the kind sets the width: 8 hex digits for
  // float, 16 for double.
  EXPECT_STREQ(floating_value_bytes_as_hex(fk_float, &s), "3f800000");
  EXPECT_STREQ(floating_value_bytes_as_hex(fk_double, &s), "3ff0000000000000");
  // Rising bytes make order visible: each element keeps its bytes in array order, and commas fall
  // every 2 bytes for unsigned short and every 4 for float.
  const uint8_t bytes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_STREQ(vector_bytes_as_hex(vk_unsigned_short, bytes), "0001,0203,0405,0607,0809,0a0b,0c0d,0e0f");
  EXPECT_STREQ(vector_bytes_as_hex(vk_float, bytes), "00010203,04050607,08090a0b,0c0d0e0f");
}

}  // namespace
