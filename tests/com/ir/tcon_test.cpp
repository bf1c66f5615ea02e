/*
 * Checks the folding of target constants against what the host computes. Host integers and
 * floating-point values are turned into TCONs, passed through Targ_Op or Targ_Conv, and the raw
 * words of the result are compared with a reference. Targ_Op reports through its last argument
 * whether it folded; 0 means that it refused, and the result is then not looked at. Later tests
 * cover predicates, comparison and printing, and compare emitted assembler directives with the
 * exact text expected.
 */
#include "com/ir/tcon.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/opcodes.h"

namespace {

// The values are used in pairs, 17 by 17 for each operation, and serve as shift counts too. The
// pairs include zero divisors, INT32_MIN with -1, wrapping sums, and negative or oversized counts.
const int32_t kI4Edges[] = {0, 1, -1, 2, -2, 7, -7, 255, 256, 32767, -32768, 65535,
                            INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 0x55aa55aa};

// The values around 2^32 show whether a carry, borrow or sign is lost between the low and the high
// word.
const int64_t kI8Edges[] = {0, 1, -1, 3, -3, 0xffffffffll, 0x100000000ll, -0x100000000ll,
                            INT64_MAX, INT64_MIN, INT64_MIN + 1, 0x123456789abcdefll};

// A 64-bit constant keeps its low word in value[0] and its high word in value[1]. The cast comes
// before the shift because shifting a 32-bit word by 32 is undefined.
uint64_t raw64(const TCON &t) { return (uint64_t)t.value[1] << 32 | t.value[0]; }

// Host reference for 32-bit integer operations; false when the operation
// has no defined result (the folder must refuse it).
bool ref32(int op, int32_t a, int32_t b, uint32_t &r) {
  // Sums, differences and products are taken unsigned so that they wrap modulo 2^32, as in
  // INT32_MAX + 1 = 0x80000000; signed overflow would be undefined on the host.
  uint32_t ua = (uint32_t)a, ub = (uint32_t)b;
  switch (op) {
    case OP_IADD: r = ua + ub; return true;
    case OP_ISUB: r = ua - ub; return true;
    case OP_IMPY: r = ua * ub; return true;
    case OP_IDIV:
      // Both cases have to be caught before the host divides: INT32_MIN / -1 would be 2147483648,
      // which does not fit, and the division may trap.
      if (b == 0 || (a == INT32_MIN && b == -1)) return false;
      r = (uint32_t)(a / b);
      return true;
    case OP_IMOD:
      // The remainder of INT32_MIN by -1 would be 0 in mathematics, but it is undefined in C++
      // because the quotient overflows. The folder is expected to refuse it as well.
      if (b == 0 || (a == INT32_MIN && b == -1)) return false;
      r = (uint32_t)(a % b);
      return true;
    case OP_UDIV: if (ub == 0) return false; r = ua / ub; return true;
    case OP_UMOD: if (ub == 0) return false; r = ua % ub; return true;
    case OP_BAND: r = ua & ub; return true;
    case OP_BOR: r = ua | ub; return true;
    case OP_BXOR: r = ua ^ ub; return true;
    // Counts of the width and more (read unsigned) shift everything out.
    case OP_LSHL: r = ub >= 32 ? 0 : ua << ub; return true;
    case OP_LSHR: r = ub >= 32 ? 0 : ua >> ub; return true;
    // An arithmetic shift leaves copies of the sign, so the count is held at 31: -8 shifted by 40
    // gives -1. The host may not shift by 32 or more itself.
    case OP_ASHR: r = (uint32_t)(a >> (ub >= 32 ? 31 : ub)); return true;
    case OP_ILT: r = a < b; return true;
    case OP_IGE: r = a >= b; return true;
    case OP_ULT: r = ua < ub; return true;
    case OP_UGE: r = ua >= ub; return true;
    case OP_IEQ: r = a == b; return true;
    // An operation without a case counts as undefined, so the tests would then expect the folder
    // to refuse it.
    default: return false;
  }
}

// The 64-bit counterpart of ref32, with the limits moved to INT64_MIN and a width of 64.
// Comparisons still give just 0 or 1.
bool ref64(int op, int64_t a, int64_t b, uint64_t &r) {
  uint64_t ua = (uint64_t)a, ub = (uint64_t)b;
  uint64_t c = ub;
  switch (op) {
    case OP_IADD: r = ua + ub; return true;
    case OP_ISUB: r = ua - ub; return true;
    case OP_IMPY: r = ua * ub; return true;
    case OP_IDIV:
      if (b == 0 || (a == INT64_MIN && b == -1)) return false;
      r = (uint64_t)(a / b);
      return true;
    case OP_IMOD:
      if (b == 0 || (a == INT64_MIN && b == -1)) return false;
      r = (uint64_t)(a % b);
      return true;
    case OP_UDIV: if (ub == 0) return false; r = ua / ub; return true;
    case OP_UMOD: if (ub == 0) return false; r = ua % ub; return true;
    case OP_BAND: r = ua & ub; return true;
    case OP_BOR: r = ua | ub; return true;
    case OP_BXOR: r = ua ^ ub; return true;
    case OP_LSHL: r = c >= 64 ? 0 : ua << c; return true;
    case OP_LSHR: r = c >= 64 ? 0 : ua >> c; return true;
    case OP_ASHR: r = (uint64_t)(a >> (c >= 64 ? 63 : c)); return true;
    case OP_ILT: r = a < b; return true;
    case OP_IGE: r = a >= b; return true;
    case OP_ULT: r = ua < ub; return true;
    case OP_UGE: r = ua >= ub; return true;
    case OP_IEQ: r = a == b; return true;
    default: return false;
  }
}

// An operation added here needs a case in ref32 and in ref64, as both tests run through this list.
const int kIntOps[] = {OP_IADD, OP_ISUB, OP_IMPY, OP_IDIV, OP_IMOD, OP_UDIV, OP_UMOD,
                       OP_BAND, OP_BOR,  OP_BXOR, OP_LSHL, OP_LSHR, OP_ASHR, OP_ILT,
                       OP_IGE,  OP_ULT,  OP_UGE,  OP_IEQ};

// Relies on the numbering of the opcodes: the comparisons must form one run from OP_ILT to OP_UGE
// with nothing else in between. The 64-bit test chooses the expected result type by this.
bool is_compare(int op) { return op >= OP_ILT && op <= OP_UGE; }

TEST(TconArith, ThirtyTwoBitOperationsMatchHost) {
  for (int op : kIntOps)
    for (int32_t a : kI4Edges)
      for (int32_t b : kI4Edges) {
        uint32_t want;
        bool defined = ref32(op, a, b, want);
        // Starting from -1 shows up a call that leaves ok untouched, since only 0 and 1 are
        // expected.
        int ok = -1;
        TCON r = Targ_Op(op, Host_To_Targ(a, BETYPE_I4), Host_To_Targ(b, BETYPE_I4), &ok);
        SCOPED_TRACE(std::string(Op_Name(op)) + " " + std::to_string(a) + " " + std::to_string(b));
        ASSERT_EQ(ok, defined ? 1 : 0);
        // The reference leaves want unset when the operation is undefined, so it must not be
        // compared.
        if (!defined) continue;
        EXPECT_EQ(r.betype, BETYPE_I4);
        EXPECT_EQ(r.value[0], want);
      }
}

TEST(TconArith, SixtyFourBitOperationsMatchHost) {
  for (int op : kIntOps)
    for (int64_t a : kI8Edges)
      for (int64_t b : kI8Edges) {
        uint64_t want;
        bool defined = ref64(op, a, b, want);
        int ok = -1;
        TCON r = Targ_Op(op, Host_To_Targ(a, BETYPE_I8), Host_To_Targ(b, BETYPE_I8), &ok);
        SCOPED_TRACE(std::string(Op_Name(op)) + " " + std::to_string(a) + " " + std::to_string(b));
        ASSERT_EQ(ok, defined ? 1 : 0);
        if (!defined) continue;
        // Comparing two I8 operands gives an I4 truth value, of which only value[0] is checked.
        // The other operations stay I8 and need both words.
        if (is_compare(op)) {
          EXPECT_EQ(r.betype, BETYPE_I4);
          EXPECT_EQ(r.value[0], (uint32_t)want);
        } else {
          EXPECT_EQ(r.betype, BETYPE_I8);
          EXPECT_EQ(raw64(r), want);
        }
      }
}

TEST(TconArith, MixedWidthsWidenByTheOperandsSignedness) {
  int ok;
  // Two I4 operands stay at 32 bits, so the sum wraps to 0x80000000. In the I8 addition below, the
  // carry has to reach the high word.
  TCON r = Targ_Op(OP_IADD, Host_To_Targ(0x7fffffff, BETYPE_I4), Host_To_Targ(1, BETYPE_I4), &ok);
  EXPECT_EQ(r.value[0], 0x80000000u);
  r = Targ_Op(OP_IADD, Host_To_Targ(0xffffffffll, BETYPE_I8), Host_To_Targ(1, BETYPE_I8), &ok);
  EXPECT_EQ(raw64(r), 0x100000000ull);
  // -1 (I4) is sign-extended against an unsigned 64-bit 1: the sum is 0 of type U8.
  r = Targ_Op(OP_IADD, Host_To_Targ(-1, BETYPE_I4), Host_To_Targ(1, BETYPE_U8), &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(r.betype, BETYPE_U8);
  EXPECT_EQ(raw64(r), 0u);
  // A U4 operand is zero-extended.
  r = Targ_Op(OP_IADD, Host_To_Targ(-1, BETYPE_U4), Host_To_Targ(1, BETYPE_I8), &ok);
  EXPECT_EQ(raw64(r), 0x100000000ull);
}

TEST(TconArith, ExtensionsAndTypeAssertions) {
  int ok;
  // in is the host value given to an operand of type betype; out holds the raw bits of the result,
  // not a signed value.
  struct Case { int op; int betype; int64_t in; int out_betype; uint64_t out; };
  // The operations cut the operand to the narrow width first and then extend it. OP_ZEXT14 turns
  // 0x1ff into 0xff, while TO_TAS_I1 turns it into 0xff and then, by sign, into 0xffffffff.
  // TO_TAS_I8 and TO_TAS_L8 start from the same U4 value and show that the operation, not the
  // source type, decides how it is extended.
  const Case cases[] = {
      {OP_SEXT14, BETYPE_I4, 0x80, BETYPE_I4, 0xffffff80u},
      {OP_ZEXT14, BETYPE_I4, 0x1ff, BETYPE_U4, 0xff},
      {OP_SEXT24, BETYPE_I4, 0x8000, BETYPE_I4, 0xffff8000u},
      {OP_SEXT48, BETYPE_I4, -2, BETYPE_I8, 0xfffffffffffffffeull},
      {OP_ZEXT48, BETYPE_I4, -2, BETYPE_U8, 0xfffffffeull},
      {OP_SEXT18, BETYPE_I4, 0xf0, BETYPE_I8, 0xfffffffffffffff0ull},
      {TO_TAS_I1, BETYPE_I4, 0x1ff, BETYPE_I1, 0xffffffffu},
      {TO_TAS_L2, BETYPE_I4, -1, BETYPE_U2, 0xffff},
      {TO_TAS_I8, BETYPE_U4, 0xffffffffll, BETYPE_I8, 0xffffffffffffffffull},
      {TO_TAS_L8, BETYPE_U4, 0xffffffffll, BETYPE_U8, 0xffffffffull},
      {OP_COPY4Z, BETYPE_I4, -5, BETYPE_U4, 0xfffffffbu},
  };
  for (const Case &c : cases) {
    // These operations use one operand; the zero constant only fills the second place.
    TCON r = Targ_Op(c.op, Host_To_Targ(c.in, c.betype), Zero_I4_Tcon, &ok);
    SCOPED_TRACE(Op_Name(c.op));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(r.betype, c.out_betype);
    // For a 32-bit result only value[0] is compared, widened without sign, which is why -5 is
    // expected as 0xfffffffb.
    EXPECT_EQ(BETYPE_Is_64(r.betype) ? raw64(r) : r.value[0], c.out);
  }
}

TEST(TconArith, ShiftCountsFollowTheOperandWidth) {
  int ok;
  // Counts of the width and more flush, at 32 and at 64 bits; a negative
  // count reads as a large one.
  TCON r = Targ_Op(OP_LSHL, Host_To_Targ(1, BETYPE_I4), Host_To_Targ(33, BETYPE_I4), &ok);
  EXPECT_EQ(r.value[0], 0u);
  r = Targ_Op(OP_ASHR, Host_To_Targ(-8, BETYPE_I4), Host_To_Targ(-1, BETYPE_I4), &ok);
  EXPECT_EQ(r.value[0], 0xffffffffu);
  // The low byte of 256 is zero, so a count cut to eight bits would leave the 1 unshifted.
  r = Targ_Op(OP_LSHL, Host_To_Targ(1, BETYPE_I8), Host_To_Targ(256, BETYPE_I4), &ok);
  EXPECT_EQ(raw64(r), 0u);
  r = Targ_Op(OP_ASHR, Host_To_Targ(-8, BETYPE_I8), Host_To_Targ(70, BETYPE_I4), &ok);
  EXPECT_EQ(raw64(r), ~0ull);
  r = Targ_Op(OP_LSHR, Host_To_Targ(-8, BETYPE_I8), Host_To_Targ(64, BETYPE_I4), &ok);
  EXPECT_EQ(raw64(r), 0u);
  // Tests a single bit: 4 is binary 100, so bit 2 is set.
  r = Targ_Op(OP_BIT1, Host_To_Targ(4, BETYPE_I4), Host_To_Targ(2, BETYPE_I4), &ok);
  EXPECT_EQ(r.value[0], 1u);
  // Zero has no set bit to stop the count, so the result is the full width, 64.
  r = Targ_Op(OP_LEAD0, Host_To_Targ(0, BETYPE_I8), Zero_I4_Tcon, &ok);
  EXPECT_EQ(raw64(r), 64u);
}

// Includes both zeros, values whose products overflow or underflow, and the smallest normal
// double, 2.2250738585072014e-308, which marks the limit used in the check below.
const double kR8Edges[] = {0.0, -0.0, 1.0, -1.0, 0.5, 3.25, 1e10, -1e-10, 123456.789,
                           1e300, -1e300, 2.2250738585072014e-308, 0.1};

TEST(TconFloat, DoubleArithmeticMatchesHost) {
  struct OpRef { int op; double (*f)(double, double); };
  const OpRef ops[] = {
      {OP_FADDDDD, [](double a, double b) { return a + b; }},
      {OP_FSUBDDD, [](double a, double b) { return a - b; }},
      {OP_FMPYDDD, [](double a, double b) { return a * b; }},
      {OP_FDIVDDD, [](double a, double b) { return a / b; }},
      {OP_FREMDDD, [](double a, double b) { return std::fmod(a, b); }},
  };
  for (const OpRef &o : ops)
    for (double a : kR8Edges)
      for (double b : kR8Edges) {
        int ok;
        TCON r = Targ_Op(o.op, Host_To_Targ_Float(BETYPE_R8, a), Host_To_Targ_Float(BETYPE_R8, b), &ok);
        SCOPED_TRACE(std::string(Op_Name(o.op)) + " " + std::to_string(a) + " " + std::to_string(b));
        // -0.0 compares equal to 0.0, so both zeros take this path. Division and remainder by them
        // have to be refused.
        if (b == 0.0 && (o.op == OP_FDIVDDD || o.op == OP_FREMDDD)) {
          EXPECT_EQ(ok, 0);
          continue;
        }
        double want = o.f(a, b);
        // States when a result may be folded: zero, a normal number or an infinity, but not a
        // denormal or a NaN. 1e300 * 1e300 overflows to infinity and is accepted; the smallest
        // normal double times 0.5 is denormal and is refused.
        bool usable = std::isfinite(want) ? (want == 0 || std::fabs(want) >= 2.2250738585072014e-308)
                                          : !std::isnan(want);
        EXPECT_EQ(ok, usable ? 1 : 0);
        if (usable) {
          // The bits are compared because == on doubles would take 0.0 and -0.0 for equal.
          EXPECT_EQ(raw64(r), std::bit_cast<uint64_t>(want));
        }
      }
}

TEST(TconFloat, SingleArithmeticIsRoundedOnce) {
  // 16777217 is 2^24 + 1, which a single cannot hold, so the literal itself is already rounded to
  // 16777216.
  const float vals[] = {1.0f, 3.0f, 0.1f, 16777217.0f, -2.5f, 1e30f};
  for (float a : vals)
    for (float b : vals) {
      int ok;
      TCON r = Targ_Op(OP_FDIVSSS, Host_To_Targ_Float(BETYPE_R4, a), Host_To_Targ_Float(BETYPE_R4, b), &ok);
      EXPECT_EQ(ok, 1);
      EXPECT_EQ(r.betype, BETYPE_R4);
      // The host quotient has type float, so its bits are the single-precision result to match.
      EXPECT_EQ(r.value[0], std::bit_cast<uint32_t>(a / b));
      r = Targ_Op(OP_FADDSSS, Host_To_Targ_Float(BETYPE_R4, a), Host_To_Targ_Float(BETYPE_R4, b), &ok);
      EXPECT_EQ(r.value[0], std::bit_cast<uint32_t>(a + b));
    }
}

TEST(TconFloat, NanAndDenormalResultsAreRefused) {
  int ok;
  // An infinity from dividing by zero is refused, unlike one that comes from overflow in the test
  // above.
  Targ_Op(OP_FDIVDDD, Host_To_Targ_Float(BETYPE_R8, 1.0), Host_To_Targ_Float(BETYPE_R8, 0.0), &ok);
  EXPECT_EQ(ok, 0);
  // Infinity minus infinity is a NaN, made here from operands that are not NaNs. The last case of
  // this test starts with a NaN operand instead.
  Targ_Op(OP_FSUBDDD, Host_To_Targ_Float(BETYPE_R8, INFINITY), Host_To_Targ_Float(BETYPE_R8, INFINITY), &ok);
  EXPECT_EQ(ok, 0);
  // 1e-40 is a denormal single.
  Targ_Op(OP_FMPYSSS, Host_To_Targ_Float(BETYPE_R4, 1e-20f), Host_To_Targ_Float(BETYPE_R4, 1e-20f), &ok);
  EXPECT_EQ(ok, 0);
  TCON nan = Host_To_Targ_Float(BETYPE_R8, NAN);
  Targ_Op(OP_FADDDDD, nan, Host_To_Targ_Float(BETYPE_R8, 1.0), &ok);
  EXPECT_EQ(ok, 0);
}

TEST(TconFloat, RemainderOfHugeQuotientIsExact) {
  int ok;
  // The quotient exceeds 2^63: the remainder still comes out exact.
  TCON r = Targ_Op(OP_FREMDDD, Host_To_Targ_Float(BETYPE_R8, 1e300), Host_To_Targ_Float(BETYPE_R8, 3.0), &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(raw64(r), std::bit_cast<uint64_t>(std::fmod(1e300, 3.0)));
}

TEST(TconFloat, ConversionsAndTruncations) {
  int ok;
  // Truncation goes toward zero: -7.9 becomes -7, where rounding down would give -8.
  TCON r = Targ_Op(OP_TRUNCSD, Host_To_Targ_Float(BETYPE_R8, -7.9), Zero_I4_Tcon, &ok);
  EXPECT_EQ((int32_t)r.value[0], -7);
  // 3000000000 is above INT32_MAX, so the value fits only because the result is unsigned.
  r = Targ_Op(OP_TRUNCUSD, Host_To_Targ_Float(BETYPE_R8, 3000000000.5), Zero_I4_Tcon, &ok);
  EXPECT_EQ(r.betype, BETYPE_U4);
  EXPECT_EQ(r.value[0], 3000000000u);
  r = Targ_Op(OP_TRUNCDD, Host_To_Targ_Float(BETYPE_R8, -1e12), Zero_I4_Tcon, &ok);
  EXPECT_EQ((int64_t)raw64(r), -1000000000000ll);
  // The operand is 2^64 - 1 and must be read unsigned. A double cannot hold it exactly, so both
  // sides round to 2^64; a signed reading would give -1.0.
  r = Targ_Op(OP_FLOATDUD, Host_To_Targ(-1, BETYPE_U8), Zero_I4_Tcon, &ok);
  EXPECT_EQ(raw64(r), std::bit_cast<uint64_t>(18446744073709551615.0));
  // 16777217 lies halfway between two singles and rounds to the even one, 16777216.
  r = Targ_Op(OP_FLOATSS, Host_To_Targ(16777217, BETYPE_I4), Zero_I4_Tcon, &ok);
  EXPECT_EQ(r.value[0], std::bit_cast<uint32_t>(16777216.0f));
  r = Targ_Op(OP_FDTOS, Host_To_Targ_Float(BETYPE_R8, 0.1), Zero_I4_Tcon, &ok);
  EXPECT_EQ(r.value[0], std::bit_cast<uint32_t>(0.1f));
  // Out-of-range truncation saturates instead of running into undefined host behaviour.
  r = Targ_Op(OP_TRUNCSD, Host_To_Targ_Float(BETYPE_R8, 1e20), Zero_I4_Tcon, &ok);
  EXPECT_EQ(r.value[0], 0x7fffffffu);
  // Rounding to nearest is never folded.
  Targ_Op(OP_NINTSD, Host_To_Targ_Float(BETYPE_R8, 2.5), Zero_I4_Tcon, &ok);
  EXPECT_EQ(ok, 0);
}

TEST(TconConv, IntegerAndFloatConversions) {
  struct Case { int from; int64_t in; int to; uint64_t out; };
  // Widening follows the signedness of the source, not of the target: I4 -1 becomes all ones in
  // U8, while U4 0xffffffff keeps a zero high word in I8. Narrowing keeps the low word, so
  // 0x123456789 becomes 0x23456789.
  const Case cases[] = {
      {BETYPE_I1, -1, BETYPE_I8, ~0ull},
      {BETYPE_U1, 0xff, BETYPE_I8, 255},
      {BETYPE_I2, -2, BETYPE_U4, 0xfffffffeu},
      {BETYPE_U2, 0xfffe, BETYPE_I4, 0xfffe},
      {BETYPE_I4, -1, BETYPE_U8, ~0ull},
      {BETYPE_U4, 0xffffffffll, BETYPE_I8, 0xffffffffull},
      {BETYPE_I8, 0x123456789ll, BETYPE_I4, 0x23456789},
      {BETYPE_I8, -5, BETYPE_U8, (uint64_t)-5ll},
  };
  for (const Case &c : cases) {
    TCON r = Targ_Conv(c.to, Host_To_Targ(c.in, c.from));
    SCOPED_TRACE(std::string(BETYPE_Name(c.from)) + "->" + BETYPE_Name(c.to));
    EXPECT_EQ(r.betype, c.to);
    EXPECT_EQ(BETYPE_Is_64(c.to) ? raw64(r) : r.value[0], c.out);
  }
  // A U4 source is converted as 4294967295, not as -1.
  TCON d = Targ_Conv(BETYPE_R8, Host_To_Targ(-1, BETYPE_U4));
  EXPECT_EQ(raw64(d), std::bit_cast<uint64_t>(4294967295.0));
  d = Targ_Conv(BETYPE_R8, Host_To_Targ(-3, BETYPE_I8));
  EXPECT_EQ(raw64(d), std::bit_cast<uint64_t>(-3.0));
  TCON i = Targ_Conv(BETYPE_I4, Host_To_Targ_Float(BETYPE_R8, -2.75));
  EXPECT_EQ((int32_t)i.value[0], -2);
  TCON f = Targ_Conv(BETYPE_R4, Host_To_Targ_Float(BETYPE_R8, 1.0 / 3));
  EXPECT_EQ(f.value[0], std::bit_cast<uint32_t>((float)(1.0 / 3)));
  // Converting an integer to V16 does not carry the 7 over: the type is set and the words are
  // zero. The OR is zero only if all four words are.
  TCON v = Targ_Conv(BETYPE_V16, Host_To_Targ(7, BETYPE_I4));
  EXPECT_EQ(v.betype, BETYPE_V16);
  EXPECT_EQ(v.value[0] | v.value[1] | v.value[2] | v.value[3], 0u);
}

TEST(TconTests, WholeNumbersAndZeros) {
  int32_t v32;
  int64_t v64;
  EXPECT_TRUE(Targ_Is_Full_Number(Host_To_Targ(-5, BETYPE_I8), &v32));
  EXPECT_EQ(v32, -5);
  // 2^32 has a low word of 0, so looking at that word alone would wrongly accept it.
  EXPECT_FALSE(Targ_Is_Full_Number(Host_To_Targ(0x100000000ll, BETYPE_I8), &v32));
  EXPECT_TRUE(Targ_Is_Full_Number(Host_To_Targ_Float(BETYPE_R8, -3.0), &v32));
  EXPECT_EQ(v32, -3);
  // 3e9 is whole but exceeds INT32_MAX; the 64-bit form below accepts it.
  EXPECT_FALSE(Targ_Is_Full_Number(Host_To_Targ_Float(BETYPE_R8, 3e9), &v32));
  EXPECT_TRUE(Targ_Is_Full_Number_64(Host_To_Targ_Float(BETYPE_R8, 3e9), &v64));
  EXPECT_EQ(v64, 3000000000ll);
  EXPECT_FALSE(Targ_Is_Full_Number_64(Host_To_Targ_Float(BETYPE_R8, NAN), &v64));
  uint32_t q[4] = {0x3ff00000, 0, 0, 0};
  EXPECT_FALSE(Targ_Is_Full_Number(Make_TCON_R16(q), &v32));
  // The sign bit of -0.0 is set, so the test for zero cannot just ask whether all bits are clear.
  EXPECT_TRUE(Targ_Is_Zero(Host_To_Targ_Float(BETYPE_R8, -0.0)));
  // A single nonzero word, even the last, makes a V16 constant nonzero.
  EXPECT_FALSE(Targ_Is_Zero(Make_TCON(BETYPE_V16, 0, 0, 0, 1)));
}

TEST(TconTests, ReciprocalOfPowersOfTwo) {
  be_ir_test::start_unit();
  TCON t = Host_To_Targ_Float(BETYPE_R8, 8.0);
  // The constant is replaced in place. Only powers of two qualify, because their reciprocal is
  // exact: 1/8 is 0.125, but 1/6 has to be rounded.
  ASSERT_TRUE(Tcon_Reciprocal_Pow2(&t));
  EXPECT_EQ(raw64(t), std::bit_cast<uint64_t>(0.125));
  t = Host_To_Targ_Float(BETYPE_R8, 6.0);
  EXPECT_FALSE(Tcon_Reciprocal_Pow2(&t));
  // Zero looks like a power of two to the bit test but has no reciprocal.
  t = Host_To_Targ_Float(BETYPE_R4, 0.0f);
  EXPECT_FALSE(Tcon_Reciprocal_Pow2(&t));
  EXPECT_EQ(t.value[0], 0u);
}

TEST(TconTests, CompareAndDistance) {
  // The result is a code, not a sign: 0 for equal, 1 and 4 for greater and less in the cases where
  // both are positive, 2 for positive against negative and 3 for the reverse. Testing for a
  // negative result would never find "less".
  EXPECT_EQ(Tcon_Compare(Host_To_Targ(5, BETYPE_I4), Host_To_Targ(5, BETYPE_I4)), 0);
  EXPECT_EQ(Tcon_Compare(Host_To_Targ(5, BETYPE_I4), Host_To_Targ(3, BETYPE_I4)), 1);
  EXPECT_EQ(Tcon_Compare(Host_To_Targ(5, BETYPE_I4), Host_To_Targ(-3, BETYPE_I4)), 2);
  EXPECT_EQ(Tcon_Compare(Host_To_Targ(-3, BETYPE_I4), Host_To_Targ(5, BETYPE_I4)), 3);
  EXPECT_EQ(Tcon_Compare(Host_To_Targ(3, BETYPE_I4), Host_To_Targ(5, BETYPE_I4)), 4);
  // A NaN operand has no code of its own; here it gives the same 1 as "greater".
  EXPECT_EQ(Tcon_Compare(Host_To_Targ_Float(BETYPE_R8, NAN), Host_To_Targ_Float(BETYPE_R8, 1)), 1);
  int d[2];
  // d[0] is the second value minus the first and d[1] its magnitude: from 1 to -1 this gives -2
  // and 2.
  Tcon_Distance(Host_To_Targ(5, BETYPE_I4), Host_To_Targ(6, BETYPE_I4), d);
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(d[1], 1);
  Tcon_Distance(Host_To_Targ(1, BETYPE_I4), Host_To_Targ(-1, BETYPE_I4), d);
  EXPECT_EQ(d[0], -2);
  EXPECT_EQ(d[1], 2);
}

TEST(TconText, PrintForms) {
  // A null format adds the type prefix to an I4, and an empty format leaves the bare number. The
  // U8 and I8 values below are printed without a prefix even with a null format.
  EXPECT_STREQ(Targ_Print(nullptr, Host_To_Targ(-4, BETYPE_I4)), "I4:-4");
  EXPECT_STREQ(Targ_Print("", Host_To_Targ(-4, BETYPE_I4)), "-4");
  EXPECT_STREQ(Targ_Print("<%d>", Host_To_Targ(9, BETYPE_U1)), "<9>");
  EXPECT_STREQ(Targ_Print(nullptr, Host_To_Targ(-1, BETYPE_U8)), "18446744073709551615");
  // The magnitude of INT64_MIN does not fit a signed 64-bit integer, so this value breaks printing
  // that negates first.
  EXPECT_STREQ(Targ_Print(nullptr, Host_To_Targ(INT64_MIN, BETYPE_I8)), "-9223372036854775808");
  // A double is printed as its value followed by its raw words, low word first. The next case
  // shows that the exponent letter is d, not e.
  EXPECT_STREQ(Targ_Print(nullptr, Host_To_Targ_Float(BETYPE_R8, 1.0)), "1:00000000/3ff00000");
  EXPECT_STREQ(Targ_Print(nullptr, Host_To_Targ_Float(BETYPE_R8, 1e20)), "1d+20:78b58c40/4415af1d");
  EXPECT_STREQ(Targ_Print(nullptr, Make_TCON(BETYPE_V16, 1, 2, 3, 4)),
               "VR:0x00000001000000020000000300000004");
  // When the first two words are zero the constant is printed as one decimal number, with value[2]
  // low and value[3] high: 5 + 1 * 2^32 = 4294967301.
  EXPECT_STREQ(Targ_Print(nullptr, Make_TCON(BETYPE_V16, 0, 0, 5, 1)), "VR:4294967301");
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything and build their
// data inside.
std::string capture(void (*fn)()) { return be_ir_test::capture_data(fn); }

TEST(TconData, ConstantsAreWrittenBigEndian) {
  // A double whose bits are all zero is written as reserved space, not as two zero words.
  EXPECT_EQ(capture([] { Targ_Emit_Const(Host_To_Targ_Float(BETYPE_R8, 0.0), 0); }),
            "\t.space\t8\n");
  // The high word comes first, although it is value[1] in the constant. The number after # repeats
  // the word in decimal.
  EXPECT_EQ(capture([] { Targ_Emit_Const(Host_To_Targ_Float(BETYPE_R8, 1.0), 0); }),
            "\t.long\t0x3ff00000\t # 1072693248\n\t.long\t0x0\t # 0\n");
  // The value is cut to the width of its type, so -2 appears as 0xfffe here and as 254 in the byte
  // case below.
  EXPECT_EQ(capture([] { Targ_Emit_Const(Host_To_Targ(-2, BETYPE_I2), 0); }),
            "\t.short\t0xfffe\t # 65534\n");
  EXPECT_EQ(capture([] { Targ_Emit_Const(Host_To_Targ(-2, BETYPE_I1), 0); }), "\t.byte\t254\n");
  // The four words are written from value[3] down to value[0], the reverse of their index order.
  EXPECT_EQ(capture([] { Targ_Emit_Const(Make_TCON(BETYPE_V16, 1, 2, 3, 4), 0); }),
            "\t.long\t0x4\t # 4\n\t.long\t0x3\t # 3\n\t.long\t0x2\t # 2\n\t.long\t0x1\t # 1\n");
}

TEST(TconData, AsciiLinesAreSplitAtSixtyCharacters) {
  std::string s = capture([] {
    // 70 characters make one full line of 60 and a second one of 10.
    std::vector<unsigned char> b(70, 'a');
    Emit_Ascii(0, b.data(), (int)b.size());
  });
  EXPECT_EQ(s, "\t.ascii\t\"" + std::string(60, 'a') + "\"\n\t.ascii\t\"" + std::string(10, 'a') + "\"\n");
  s = capture([] {
    // The newline, quote, backslash and 0xff are written as three-digit octal escapes, such as
    // \012 for 10. The fixed length keeps a digit that follows from being read as part of the
    // escape.
    const unsigned char b[] = {'x', 10, '"', '\\', 0xff};
    Emit_Ascii(0, b, 5);
  });
  EXPECT_EQ(s, "\t.ascii\t\"x\\012\\042\\134\\377\"\n");
  // A length of zero writes nothing, not even an empty directive, and the data pointer may then be
  // null.
  EXPECT_EQ(capture([] { Emit_Ascii(0, nullptr, 0); }), "");
}

TEST(TconData, AlignmentAndSymbolLines) {
  // The operand of .align is the exponent, so 8 becomes 3. An alignment of 12, below, is rounded
  // down to 8 and also gives 3.
  EXPECT_EQ(capture([] { Emit_Data_Align(8, 8); }), "\t.align\t3\n");
  EXPECT_EQ(capture([] { Emit_Data_Align(-1, 12); }), "\t.align\t3\n");
  EXPECT_EQ(capture([] { Emit_Size(13, "..Lcnst1"); }), "\t.size\t..Lcnst1,13\t\n");
  // A size of zero leaves the directive out.
  EXPECT_EQ(capture([] { Emit_Size(0, "x"); }), "");
  EXPECT_EQ(capture([] { Emit_Type_Object("v"); }), "\t.type\tv,@object\t\n");
  // A weak function needs two lines, one for the name and one for its form with a leading dot.
  EXPECT_EQ(capture([] { Emit_Weak_Function("f"); }), "\t.weak\tf\n\t.weak\t.f\n");
}

}  // namespace

namespace {

TEST(TconMessages, DivisionByZeroNamesTheProblem) {
  be_ir_test::start_unit();
  // text is looked for as a part of whatever is written to stderr, so the wording around the
  // number is not checked.
  struct Case { int op; int betype; const char *text; };
  const Case cases[] = {
      {OP_UDIV, BETYPE_I4, "1658"},
      {OP_UDIV, BETYPE_I8, "1660"},
      {OP_IMOD, BETYPE_I4, "1659"},
      {OP_UMOD, BETYPE_U4, "1661"},
  };
  for (const Case &c : cases) {
    // Only one capture of stderr can be active at a time, so each round ends its own before the
    // next begins.
    testing::internal::CaptureStderr();
    int ok = -1;
    Targ_Op(c.op, Host_To_Targ(7, c.betype), Host_To_Targ(0, c.betype), &ok);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, 0);
    EXPECT_NE(err.find(c.text), std::string::npos) << err;
  }
  // A signed division by zero is refused without a message.
  testing::internal::CaptureStderr();
  int ok = -1;
  // With no message written, ok is the caller's only sign that the signed division was refused.
  Targ_Op(OP_IDIV, Host_To_Targ(7, BETYPE_I4), Host_To_Targ(0, BETYPE_I4), &ok);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ok, 0);
}

}  // namespace
