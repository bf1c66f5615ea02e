/*
 * Checks arithmetic on 64-bit target integers and the limits kept for each integer kind. A value
 * is only a bit pattern, so signedness is passed with each operation, and results are written in
 * place with a separate overflow flag. That flag speaks of 64 bits, so folding in a narrower kind
 * also needs the range check against the limit table. The table is derived from global target
 * settings, and a test that changes one must call reset_integer_limits before it looks at the
 * limits. The fixture puts the settings back around every test.
 */
#include "cfe/types/target_int.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cfe/driver/fe_settings.h"
#include "cfe/types/target_desc.h"

namespace {

constexpr int64_t kMin = INT64_MIN;
constexpr int64_t kMax = INT64_MAX;

// S and U differ only in the type they accept. S(-1) and U(UINT64_MAX) hold the same bits, and the
// signedness argument of each call decides how those are read.
target_integer_value S(int64_t v) { return target_integer_from_signed(v); }
target_integer_value U(uint64_t v) { return target_integer_from_unsigned(v); }

class TargetIntTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_target_description();
    // The signedness of plain char has to be set before reset_integer_limits runs, because the
    // limits of ik_char are derived from it.
    integer_kind_is_signed[ik_char] = 1;
    fe_settings.gnu_c_mode = fe_settings.gnu_cpp_mode = 0;
    TARG_RIGHT_SHIFT_IS_ARITHMETIC = 1;
    reset_integer_limits();
  }
  // Running the set-up again undoes whatever a test did to the globals, such as an 8-byte long or
  // logical right shifts, so that nothing reaches tests outside this fixture.
  void TearDown() override { SetUp(); }
};

enum class Op { add, sub, mul, div, rem, shl };

// Operands and result are raw 64-bit patterns so that signed and unsigned cases fit in one table.
// For a left shift, b is the count.
struct ArithCase {
  const char* what;
  Op op;
  int is_signed;
  uint64_t a, b;
  uint64_t result;
  int overflow;
};

// The left operand is loaded into v and replaced by the result. The left shift takes no
// signedness, so is_signed has no effect on those cases.
void apply(const ArithCase& c, target_integer_value* v, int* ovf) {
  *v = U(c.a);
  switch (c.op) {
    case Op::add: add_target_integers(v, U(c.b), c.is_signed, ovf); break;
    case Op::sub: subtract_target_integers(v, U(c.b), c.is_signed, ovf); break;
    case Op::mul: multiply_target_integers(v, U(c.b), c.is_signed, ovf); break;
    case Op::div: divide_target_integers(v, U(c.b), c.is_signed, ovf); break;
    case Op::rem: remainder_target_integers(v, U(c.b), c.is_signed, ovf); break;
    case Op::shl: shift_left_target_integer(v, static_cast<unsigned>(c.b), ovf); break;
  }
}

// Converts through int64_t first, so a negative int is sign-extended to all 64 bits: SV(-1) is
// UINT64_MAX.
#define SV(x) static_cast<uint64_t>(static_cast<int64_t>(x))

// On overflow the wrapped result is still expected: the signed maximum times 2 is 2^64 - 2, which
// reads as -2. Division and remainder by zero give 0 with the flag set. The most negative value
// divided by -1 overflows, yet its remainder is a plain 0. A left shift is flagged when a one bit
// leaves the 64 bits, so -1 shifted by 1 is flagged although -2 would fit, while zero shifted by
// 64 is not.
const ArithCase kArith[] = {
    // addition
    {"smax+1", Op::add, 1, SV(kMax), 1, SV(kMin), 1},
    {"smin+-1", Op::add, 1, SV(kMin), SV(-1), SV(kMax), 1},
    {"-1+1 signed", Op::add, 1, SV(-1), 1, 0, 0},
    {"umax+1", Op::add, 0, UINT64_MAX, 1, 0, 1},
    {"umax+0", Op::add, 0, UINT64_MAX, 0, UINT64_MAX, 0},
    {"signed mixed signs never overflow", Op::add, 1, SV(kMax), SV(kMin), SV(-1), 0},
    // subtraction
    {"smin-1", Op::sub, 1, SV(kMin), 1, SV(kMax), 1},
    {"smax- -1", Op::sub, 1, SV(kMax), SV(-1), SV(kMin), 1},
    {"0-1 unsigned", Op::sub, 0, 0, 1, UINT64_MAX, 1},
    {"5-5 unsigned", Op::sub, 0, 5, 5, 0, 0},
    {"-1-smin signed", Op::sub, 1, SV(-1), SV(kMin), SV(kMax), 0},
    // multiplication
    {"smax*2", Op::mul, 1, SV(kMax), 2, SV(-2), 1},
    {"2^32*2^31 signed", Op::mul, 1, uint64_t{1} << 32, uint64_t{1} << 31, SV(kMin), 1},
    {"-2^62*2 signed fits", Op::mul, 1, SV(-(int64_t{1} << 62)), 2, SV(kMin), 0},
    {"-2^62*-2", Op::mul, 1, SV(-(int64_t{1} << 62)), SV(-2), SV(kMin), 1},
    {"smin*-1", Op::mul, 1, SV(kMin), SV(-1), SV(kMin), 1},
    {"-1*smin", Op::mul, 1, SV(-1), SV(kMin), SV(kMin), 1},
    {"-1*smax", Op::mul, 1, SV(-1), SV(kMax), SV(-kMax), 0},
    {"smin*0", Op::mul, 1, SV(kMin), 0, 0, 0},
    {"3*-5", Op::mul, 1, 3, SV(-5), SV(-15), 0},
    {"2^63*-2^0 ok", Op::mul, 1, SV(kMin), 1, SV(kMin), 0},
    {"umax*2", Op::mul, 0, UINT64_MAX, 2, UINT64_MAX - 1, 1},
    {"2^32*2^32 unsigned", Op::mul, 0, uint64_t{1} << 32, uint64_t{1} << 32, 0, 1},
    {"2^32*(2^32-1) unsigned", Op::mul, 0, uint64_t{1} << 32, 0xFFFFFFFFu,
     0xFFFFFFFF00000000u, 0},
    // division
    {"smin/-1", Op::div, 1, SV(kMin), SV(-1), SV(kMin), 1},
    {"x/0 signed", Op::div, 1, 7, 0, 0, 1},
    {"x/0 unsigned", Op::div, 0, 7, 0, 0, 1},
    {"-7/2", Op::div, 1, SV(-7), 2, SV(-3), 0},
    {"7/-2", Op::div, 1, 7, SV(-2), SV(-3), 0},
    {"umax/2 unsigned", Op::div, 0, UINT64_MAX, 2, UINT64_MAX / 2, 0},
    {"-1 as unsigned /2", Op::div, 0, SV(-1), 2, UINT64_MAX / 2, 0},
    // remainder
    {"smin%-1", Op::rem, 1, SV(kMin), SV(-1), 0, 0},
    {"x%0", Op::rem, 1, 7, 0, 0, 1},
    {"-7%2", Op::rem, 1, SV(-7), 2, SV(-1), 0},
    {"7%-2", Op::rem, 1, 7, SV(-2), 1, 0},
    {"umax%10", Op::rem, 0, UINT64_MAX, 10, UINT64_MAX % 10, 0},
    // shift left
    {"1<<63", Op::shl, 0, 1, 63, SV(kMin), 0},
    {"3<<63", Op::shl, 0, 3, 63, SV(kMin), 1},
    {"-1<<1", Op::shl, 1, SV(-1), 1, SV(-2), 1},
    {"x<<0", Op::shl, 1, SV(-1), 0, SV(-1), 0},
    {"1<<64", Op::shl, 0, 1, 64, 0, 1},
    {"0<<64", Op::shl, 0, 0, 64, 0, 0},
};

TEST_F(TargetIntTest, ArithmeticEdgeValues) {
  for (const ArithCase& c : kArith) {
    target_integer_value v;
    // Starts at a value that is neither 0 nor 1, so a routine that forgets to write the flag fails
    // the comparison.
    int ovf = -1;
    apply(c, &v, &ovf);
    EXPECT_EQ(v.bits, c.result) << c.what;
    EXPECT_EQ(ovf, c.overflow) << c.what;
  }
}

TEST_F(TargetIntTest, NegateOverflowsOnlyAtMostNegative) {
  target_integer_value v = S(kMin);
  int ovf = 0;
  // In two's complement the most negative value has no positive counterpart, so negating it gives
  // the same bits back and sets the flag.
  negate_target_integer(&v, &ovf);
  EXPECT_EQ(v.bits, SV(kMin));
  EXPECT_EQ(ovf, 1);
  v = S(5);
  // The flag is still 1 from the call before, so this also proves that negation clears it when
  // there is no overflow.
  negate_target_integer(&v, &ovf);
  EXPECT_EQ(target_integer_as_signed(v), -5);
  EXPECT_EQ(ovf, 0);
  v = U(UINT64_MAX);  // judged by the signed rule whatever the type
  negate_target_integer(&v, &ovf);
  EXPECT_EQ(v.bits, 1u);
  EXPECT_EQ(ovf, 0);
}

TEST_F(TargetIntTest, ShiftRightArithmeticFollowsTargetSetting) {
  target_integer_value v = S(-8);
  shift_right_target_integer(&v, 1, 1);
  EXPECT_EQ(target_integer_as_signed(v), -4);
  v = S(-8);
  // A count of 64 is undefined for a C++ shift of a 64-bit value, so the routine has to handle it
  // by itself. An arithmetic shift leaves only copies of the sign bit, which is -1.
  shift_right_target_integer(&v, 64, 1);
  EXPECT_EQ(target_integer_as_signed(v), -1);
  v = S(-8);
  shift_right_target_integer(&v, 1, 0);  // unsigned: logical
  // The bits of -8 are 2^64 - 8, and halving them as an unsigned number gives 2^63 - 4.
  EXPECT_EQ(v.bits, (uint64_t{1} << 63) - 4);

  // With the target setting off, even a signed value is shifted logically, so zeros come in from
  // the left and a count of 64 leaves 0.
  TARG_RIGHT_SHIFT_IS_ARITHMETIC = 0;
  v = S(-8);
  shift_right_target_integer(&v, 1, 1);
  EXPECT_EQ(v.bits, (uint64_t{1} << 63) - 4);
  v = S(-8);
  shift_right_target_integer(&v, 64, 1);
  EXPECT_EQ(v.bits, 0u);
}

// Each operand carries its own signedness. A signed -1 is below an unsigned 0 although its bits
// are larger, so the bits cannot be compared before the signs are looked at.
TEST_F(TargetIntTest, ComparisonHonoursSignedness) {
  EXPECT_EQ(compare_target_integers(S(-1), 1, U(0), 0), -1);
  EXPECT_EQ(compare_target_integers(U(0), 0, S(-1), 1), 1);
  EXPECT_EQ(compare_target_integers(S(5), 1, U(5), 0), 0);
  EXPECT_EQ(compare_target_integers(S(-1), 0, U(0), 0), 1);  // -1 read unsigned
  EXPECT_EQ(compare_target_integers(S(kMin), 1, S(kMax), 1), -1);
  // The operands are 2^32 and 2^32 - 1, so a comparison that looked only at the low 32 bits would
  // get the order wrong.
  EXPECT_EQ(compare_target_integers(U(uint64_t{1} << 32), 0, U(0xFFFFFFFFu), 0), 1);
}

TEST_F(TargetIntTest, MixedSignednessAddAndSubtract) {
  int ovf = -1;
  // A negative signed addend to an unsigned value never reports overflow.
  target_integer_value v = U(3);
  // 3 plus -5 wraps to 2^64 - 2 in the unsigned result, and the flag is still expected to be
  // clear.
  add_target_integers_mixed(&v, 0, S(-5), 1, &ovf);
  EXPECT_EQ(v.bits, SV(-2));
  EXPECT_EQ(ovf, 0);
  // Signed value plus unsigned addend that wraps below the signed operand.
  v = S(kMax);
  add_target_integers_mixed(&v, 1, U(1), 0, &ovf);
  EXPECT_EQ(v.bits, SV(kMin));
  EXPECT_EQ(ovf, 1);
  v = S(-1);
  // The sum 0 lies above the signed operand -1, so there is no overflow here even though the
  // 64-bit addition carries out.
  add_target_integers_mixed(&v, 1, U(1), 0, &ovf);
  EXPECT_EQ(v.bits, 0u);
  EXPECT_EQ(ovf, 0);
  // Subtracting zero with differing signedness: no overflow.
  v = U(7);
  subtract_target_integers_mixed(&v, 0, S(0), 1, &ovf);
  EXPECT_EQ(ovf, 0);
  v = S(-3);
  subtract_target_integers_mixed(&v, 1, U(0), 0, &ovf);
  EXPECT_EQ(ovf, 0);
  // Unsigned minuend below an unsigned-read subtrahend wraps.
  v = U(2);
  subtract_target_integers_mixed(&v, 0, S(5), 1, &ovf);
  EXPECT_EQ(ovf, 1);
  // Minus a negative signed subtrahend: overflow when the result wraps down.
  v = U(UINT64_MAX);
  // Subtracting -1 adds one, and UINT64_MAX plus one wraps to 0. The result is below the starting
  // value where it should have been above it.
  subtract_target_integers_mixed(&v, 0, S(-1), 1, &ovf);
  EXPECT_EQ(v.bits, 0u);
  EXPECT_EQ(ovf, 1);
  // Same signedness defers to the ordinary routines.
  v = S(kMin);
  subtract_target_integers_mixed(&v, 1, S(1), 1, &ovf);
  EXPECT_EQ(ovf, 1);
}

// Widths above 64 give an empty mask and not a full one, so a caller that wants all bits must ask
// for exactly 64.
TEST_F(TargetIntTest, LowBitsMask) {
  EXPECT_EQ(low_bits_mask(0).bits, 0u);
  EXPECT_EQ(low_bits_mask(1).bits, 1u);
  EXPECT_EQ(low_bits_mask(32).bits, 0xFFFFFFFFu);
  EXPECT_EQ(low_bits_mask(64).bits, UINT64_MAX);
  EXPECT_EQ(low_bits_mask(65).bits, 0u);
  EXPECT_EQ(low_bits_mask(128).bits, 0u);
}

// The minimum is signed and the maximum unsigned because no single 64-bit type holds both the long
// long minimum and the unsigned long long maximum.
struct LimitCase {
  integer_kind kind;
  int64_t min;
  uint64_t max;
  int is_signed;
};

TEST_F(TargetIntTest, LimitsOfEveryKindOnTheLp32Target) {
  const LimitCase cases[] = {
      {ik_char, -128, 127, 1},
      {ik_signed_char, -128, 127, 1},
      {ik_unsigned_char, 0, 255, 0},
      {ik_short, -32768, 32767, 1},
      {ik_unsigned_short, 0, 65535, 0},
      {ik_int, INT32_MIN, INT32_MAX, 1},
      {ik_unsigned_int, 0, UINT32_MAX, 0},
      {ik_long, INT32_MIN, INT32_MAX, 1},
      {ik_unsigned_long, 0, UINT32_MAX, 0},
      {ik_long_long, INT64_MIN, INT64_MAX, 1},
      {ik_unsigned_long_long, 0, UINT64_MAX, 0},
      {ik_vectorfloat, 0, 0, 0},
  };
  for (const LimitCase& c : cases) {
    // The table is indexed directly by the kind. The vector kind has an entry too, with an empty
    // range of 0 to 0, although its size and alignment are 16.
    const integer_limit_entry& e = integer_limit_tables[c.kind];
    EXPECT_EQ(target_integer_as_signed(e.minimum), c.min) << int(c.kind);
    EXPECT_EQ(e.maximum.bits, c.max) << int(c.kind);
    EXPECT_EQ(e.is_signed, c.is_signed) << int(c.kind);
  }
  EXPECT_EQ(integer_limit_tables[ik_long_long].minimum.bits, uint64_t{1} << 63);
  EXPECT_EQ(integer_kind_size_and_alignment(ik_long).size, 4u);
  EXPECT_EQ(integer_kind_size_and_alignment(ik_vectorfloat).alignment, 16u);
}

// Folding INT_MAX + 1 in each kind: the 64-bit add is exact, but the result
// leaves the kind's range; INT_MIN / -1 likewise.
TEST_F(TargetIntTest, OverflowAgainstEachKindsRange) {
  const integer_kind kinds[] = {ik_signed_char, ik_short, ik_int, ik_long, ik_long_long};
  for (integer_kind k : kinds) {
    const integer_limit_entry& e = integer_limit_tables[k];
    target_integer_value v = e.maximum;
    int ovf = 0;
    add_target_integers(&v, S(1), 1, &ovf);
    // Neither test is enough alone. For int, 2147483647 + 1 is exact in 64 bits and only the range
    // check rejects it. For long long the sum wraps to the minimum, which is inside the range, and
    // only the flag shows the overflow.
    bool out = ovf || !value_within_kind_range(k, v, 1);
    EXPECT_TRUE(out) << int(k);

    v = e.minimum;
    // For int this gives 2147483648, one above the maximum. For long long the quotient wraps back
    // to the minimum and the flag reports it.
    divide_target_integers(&v, S(-1), 1, &ovf);
    out = ovf || !value_within_kind_range(k, v, 1);
    EXPECT_TRUE(out) << int(k);

    v = e.minimum;
    multiply_target_integers(&v, S(2), 1, &ovf);
    out = ovf || !value_within_kind_range(k, v, 1);
    EXPECT_TRUE(out) << int(k);

    // The shift flag only looks at bits pushed out of 64 bits (signedness
    // plays no part), so long long's maximum needs a count of 2.
    v = e.maximum;
    shift_left_target_integer(&v, 2, &ovf);
    out = ovf || !value_within_kind_range(k, v, 1);
    EXPECT_TRUE(out) << int(k);

    v = e.maximum;  // maximum - 1 + 1 stays inside
    add_target_integers(&v, S(-1), 1, &ovf);
    // This add writes the flag anew, so the check below sees only the second step together with
    // the final value.
    add_target_integers(&v, S(1), 1, &ovf);
    EXPECT_TRUE(!ovf && value_within_kind_range(k, v, 1)) << int(k);
  }
  const integer_kind ukinds[] = {ik_unsigned_char, ik_unsigned_short, ik_unsigned_int,
                                 ik_unsigned_long, ik_unsigned_long_long};
  for (integer_kind k : ukinds) {
    target_integer_value v = integer_limit_tables[k].maximum;
    int ovf = 0;
    add_target_integers(&v, U(1), 0, &ovf);
    EXPECT_TRUE(ovf || !value_within_kind_range(k, v, 0)) << int(k);
    v = U(0);
    // The borrow happens in the 64-bit subtraction itself, so the flag is set whatever the kind
    // and no range check is needed.
    subtract_target_integers(&v, U(1), 0, &ovf);
    EXPECT_EQ(ovf, 1) << int(k);
  }
  // A signed -1 is outside every unsigned kind; an unsigned 2^63 outside long long.
  EXPECT_FALSE(value_within_kind_range(ik_unsigned_int, S(-1), 1));
  EXPECT_FALSE(value_within_kind_range(ik_long_long, U(uint64_t{1} << 63), 0));
  // This check looks only at the upper bound, so a negative value passes. 0x80000000 is one above
  // the int maximum and fails.
  EXPECT_TRUE(value_within_kind_maximum(ik_int, S(-5), 1));
  EXPECT_FALSE(value_within_kind_maximum(ik_int, U(0x80000000u), 0));
}

TEST_F(TargetIntTest, PlainCharFollowsSignednessSetting) {
  integer_kind_is_signed[ik_char] = 0;
  // The limits are stored and not worked out on demand, so a changed signedness takes effect only
  // after this call.
  reset_integer_limits();
  EXPECT_EQ(integer_limit_tables[ik_char].maximum.bits, 255u);
  EXPECT_EQ(integer_limit_tables[ik_char].minimum.bits, 0u);
  // With plain char unsigned, the search for an unsigned 8-bit kind stops at ik_char, and a signed
  // request has to go on to ik_signed_char.
  EXPECT_EQ(integer_kind_for_size(8, 0), ik_char);
  EXPECT_EQ(integer_kind_for_size(8, 1), ik_signed_char);
}

TEST_F(TargetIntTest, KindForSize) {
  EXPECT_EQ(integer_kind_for_size(32, 1), ik_int);  // not ik_long, which follows
  EXPECT_EQ(integer_kind_for_size(32, 0), ik_unsigned_int);
  EXPECT_EQ(integer_kind_for_size(64, 1), ik_long_long);
  EXPECT_EQ(integer_kind_for_size(16, 0), ik_unsigned_short);
  EXPECT_EQ(integer_kind_for_size(8, 1), ik_char);  // plain char is signed here
  // No kind is 12 or 24 bits wide. The size must match exactly and is not rounded up to the next
  // kind.
  EXPECT_EQ(integer_kind_for_size(12, 1), ik_none);
  EXPECT_EQ(integer_kind_for_size(24, 1), ik_none);
  // In GNU C mode plain char is not offered for an 8-bit request, even though it is signed here.
  fe_settings.gnu_c_mode = 1;
  EXPECT_EQ(integer_kind_for_size(8, 1), ik_signed_char);
  // With 8-byte long, long precedes long long in kind order.
  fe_settings.gnu_c_mode = 0;
  TARG_SIZEOF_LONG = 8;
  TARG_ALIGNOF_LONG = 8;
  reset_integer_limits();
  EXPECT_EQ(integer_kind_for_size(64, 1), ik_long);
  EXPECT_EQ(integer_limit_tables[ik_long].maximum.bits, uint64_t(INT64_MAX));
  // The kind used for data member pointers stays int even when long has grown to 8 bytes.
  EXPECT_EQ(integer_kind_of_data_member_pointer(), ik_int);
}

// A negative value counts its sign bit, so -128 needs 8 bits and -129 needs 9. A value that is
// zero or positive does not, so a signed 1 needs one bit, and zero counts as one bit too.
TEST_F(TargetIntTest, BitsNeeded) {
  EXPECT_EQ(bits_needed_for_value(S(0), 1), 1);
  EXPECT_EQ(bits_needed_for_value(S(1), 1), 1);
  EXPECT_EQ(bits_needed_for_value(S(-1), 1), 1);
  EXPECT_EQ(bits_needed_for_value(S(-2), 1), 2);
  EXPECT_EQ(bits_needed_for_value(S(-128), 1), 8);
  EXPECT_EQ(bits_needed_for_value(S(-129), 1), 9);
  EXPECT_EQ(bits_needed_for_value(U(255), 0), 8);
  EXPECT_EQ(bits_needed_for_value(U(256), 0), 9);
  EXPECT_EQ(bits_needed_for_value(U(uint64_t{1} << 63), 0), 64);
  EXPECT_EQ(bits_needed_for_value(S(kMin), 1), 64);
}

// The arguments after the value are its signedness, whether to write hexadecimal, and the size in
// bytes. The size cuts a hexadecimal text: -1 in 4 bytes shows 8 digits and not 16.
TEST_F(TargetIntTest, FormatTexts) {
  EXPECT_STREQ(format_target_integer(S(-42), 1, 0, 4), "-42");
  EXPECT_STREQ(format_target_integer(S(-1), 0, 0, 8), "18446744073709551615");
  EXPECT_STREQ(format_target_integer(S(-1), 1, 1, 4), "0xffffffff");
  EXPECT_STREQ(format_target_integer(U(0x1234), 0, 1, 2), "0x1234");
  EXPECT_STREQ(format_target_integer(U(0), 0, 1, 4), "0");  // zero stays decimal
  // This value cannot be negated in 64 signed bits, so its digits cannot come from simply
  // formatting the negated signed value.
  EXPECT_STREQ(format_target_integer(S(kMin), 1, 0, 8), "-9223372036854775808");
  EXPECT_STREQ(format_unsigned_to_static_buffer(4000000000u), "4000000000");
}

}  // namespace
