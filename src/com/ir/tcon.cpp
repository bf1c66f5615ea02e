/*
 * Represents target constants as a type tag with four 32-bit words, and builds them from host
 * numbers or bytes, folds operators and conversions on them, tests, prints and writes them as
 * assembler data. A 64-bit value has its low word in value[0] and its high word in value[1].
 * Constants are passed by value; Targ_Op answers a new one and tells through its ok argument
 * whether the folding may be used, so a caller must look there first. State that outlives a call
 * is the ring of print buffers, the assembler stream and the error site noted before each report.
 */
#include "com/ir/tcon.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/opcodes.h"
#include "com/driver/trace.h"

const TCON Zero_I4_Tcon = {BETYPE_I4, {0, 0, 0, 0}};
const TCON Zero_R16_Tcon = {BETYPE_R16, {0, 0, 0, 0}};

namespace {

// Notes the place of the report that follows. The pair is global and overwritten by each call, so
// it belongs directly before the error call, with the caller's own __LINE__.
void site(int line) {
  error_site_file = "tcon";
  error_site_line = line;
}

// With this on, Targ_Op folds NaN and denormal values too; its operand and result tests are both
// skipped.
bool fastmath_on() { return ctrl_num(CTRL_fastmath) != 0; }

// ---- raw value access -------------------------------------------------

uint64_t raw64(const TCON &t) { return (uint64_t)t.value[1] << 32 | t.value[0]; }

// Writes only the two low words. A caller that builds a new constant must have cleared value[2]
// and value[3] itself.
void set64(TCON &t, uint64_t v) {
  t.value[0] = (uint32_t)v;
  t.value[1] = (uint32_t)(v >> 32);
}

// These four reinterpret bits and convert nothing: the word 0x3f800000 reads as 1.0f, and storing
// 1.0f gives that word back.
float get_r4(const TCON &t) { return std::bit_cast<float>(t.value[0]); }
double get_r8(const TCON &t) { return std::bit_cast<double>(raw64(t)); }
void set_r4(TCON &t, float f) { t.value[0] = std::bit_cast<uint32_t>(f); }
void set_r8(TCON &t, double d) { set64(t, std::bit_cast<uint64_t>(d)); }

// The 64-bit reading of an operand: its own 64 bits for I8 and U8, else
// value[0] extended by the signedness of its type.
int64_t val64(const TCON &t) {
  if (BETYPE_Is_64(t.betype)) return (int64_t)raw64(t);
  // The word 0xffffffff reads as -1 for I4 but as 4294967295 for U4, which is what lets one 64-bit
  // reading serve both signed and unsigned operators.
  if (BETYPE_Is_Signed(t.betype)) return (int32_t)t.value[0];
  return (int64_t)(uint64_t)t.value[0];
}

// The mantissa test tells NaN from infinity: 0x7f800000 has all exponent bits set but an empty
// mantissa, so it is not a NaN.
bool r4_nan(uint32_t w) { return (w & 0x7f800000) == 0x7f800000 && (w & 0x7fffff); }
// Zero also has an empty exponent; the mantissa test keeps 0.0 and -0.0 out, so they can be folded
// like ordinary numbers.
bool r4_denormal(uint32_t w) { return (w & 0x7f800000) == 0 && (w & 0x7fffff); }
bool r8_nan(uint64_t w) {
  return (w & 0x7ff0000000000000ull) == 0x7ff0000000000000ull && (w & 0xfffffffffffffull);
}
bool r8_denormal(uint64_t w) {
  return (w & 0x7ff0000000000000ull) == 0 && (w & 0xfffffffffffffull);
}

// A value that may not be folded: NaN or denormal of R4 or R8.
bool bad_float(const TCON &t) {
  // Infinities are not caught here, so a product that overflows to infinity can still be accepted
  // as a folded result.
  if (t.betype == BETYPE_R4) return r4_nan(t.value[0]) || r4_denormal(t.value[0]);
  if (t.betype == BETYPE_R8) return r8_nan(raw64(t)) || r8_denormal(raw64(t));
  return false;
}

bool is_nan_operand(const TCON &t) {
  if (t.betype == BETYPE_R4) return r4_nan(t.value[0]);
  if (t.betype == BETYPE_R8) return r8_nan(raw64(t));
  return false;
}

bool sign_bit(const TCON &t) {
  if (t.betype == BETYPE_R4) return t.value[0] >> 31;
  if (t.betype == BETYPE_R8) return t.value[1] >> 31;
  return false;
}

// Truncation toward zero that the host can always perform: values out of
// range saturate and NaN gives the most negative value, as the target's
// convert-to-integer instructions do.
int32_t trunc_i32(double d) {
  if (std::isnan(d)) return INT32_MIN;
  if (d >= 2147483648.0) return INT32_MAX;
  // The limits differ because truncation goes toward zero: -2147483648.5 still truncates to
  // INT32_MIN, so only -2147483649.0 and below are out of range. The tests must come before the
  // cast, which is undefined in C++ for a value that does not fit.
  if (d <= -2147483649.0) return INT32_MIN;
  return (int32_t)d;
}

int64_t trunc_i64(double d) {
  if (std::isnan(d)) return INT64_MIN;
  // INT64_MAX has no exact double; 2^63 is the first double out of range, hence the >= here. At
  // the lower end -2^63 itself is representable and converts, and no double near it has a
  // fraction, so a plain < is enough there.
  if (d >= 9223372036854775808.0) return INT64_MAX;
  if (d < -9223372036854775808.0) return INT64_MIN;
  return (int64_t)d;
}

uint64_t trunc_u64(double d) {
  // Values between -1 and 0 truncate to 0 and may go through the cast; from -1 down the answer is
  // held at 0. NaN gives 0 here, not the most negative value as in the signed forms.
  if (std::isnan(d) || d <= -1.0) return 0;
  if (d >= 18446744073709551616.0) return UINT64_MAX;
  return (uint64_t)d;
}

// Unsigned 32-bit truncation built on the signed one with a 2^31 offset.
uint32_t trunc_u32_via_signed(double d) {
  // For 3000000000.0 the second path truncates 852516352 and adds 2^31 back. From 2^32 up the
  // signed step saturates, so the sum is 0xffffffff; NaN fails this test and its INT32_MIN plus
  // 2^31 wraps to 0. A negative value takes the first path, so -1.0 gives 0xffffffff.
  if (d < 2147483648.0) return (uint32_t)trunc_i32(d);
  return (uint32_t)trunc_i32(d - 2147483648.0) + 0x80000000u;
}

// The low word of a TO_TAS operand, masked to the operand's size.
uint32_t tas_low(const TCON &a) {
  uint32_t w = a.value[0];
  // Types of four bytes or more, and those the size table does not know, keep the whole word.
  int size = Tcon_Type_Size_Quiet(a.betype);
  if (size == 1) return w & 0xff;
  if (size == 2) return w & 0xffff;
  return w;
}

bool takes_two_operands(int op) {
  switch (op) {
    case OP_IADD: case OP_UADD: case OP_LOADADDR: case OP_ISUB: case OP_USUB:
    case OP_IMPY: case OP_UMPY: case OP_IDIV: case OP_IMOD: case OP_UDIV:
    case OP_UMOD: case OP_DOZ: case OP_BNOR: case OP_BNAND: case OP_BAND:
    case OP_LAND: case OP_BOR: case OP_LOR: case OP_BXOR: case OP_BORN:
    case OP_BANDN: case OP_BXORN: case OP_LORN: case OP_LANDN: case OP_LXOR:
    case OP_LXORN: case OP_LSHL: case OP_ASHL: case OP_LSHR: case OP_ASHR:
    case OP_BIT0: case OP_BIT1: case TO_CFAND: case TO_CFOR:
      return true;
    default:
      // Relies on the integer comparisons being numbered in one run from OP_ILT to OP_UGE. An
      // opcode inserted into that run would be taken for a two-operand integer operator, here and
      // in is_int_op.
      return (op >= OP_ILT && op <= OP_UGE);
  }
}

}  // namespace

// Answers 0 for a type without a constant size and reports nothing, so that Targ_Op and Targ_Conv
// can compare sizes of types they may go on to reject. Tcon_Type_Size is the form that reports.
int Tcon_Type_Size_Quiet(int betype) {
  switch (betype) {
    case BETYPE_I1: case BETYPE_U1: return 1;
    case BETYPE_I2: case BETYPE_U2: return 2;
    case BETYPE_I4: case BETYPE_U4: case BETYPE_R4: return 4;
    case BETYPE_I8: case BETYPE_U8: case BETYPE_R8: return 8;
    case BETYPE_R16: case BETYPE_V16: return 16;
    default: return 0;
  }
}

int Tcon_Type_Size(int betype) {
  int s = Tcon_Type_Size_Quiet(betype);
  if (s == 0) {
    site(__LINE__);
    Internal_Error("Bad type of const: %s", BETYPE_Name(betype));
  }
  return s;
}

// ---- making and reading ------------------------------------------------

TCON Make_TCON(int betype, uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3) {
  return TCON{betype, {v0, v1, v2, v3}};
}

// The low word comes first, in the order of value[]: low 5 and high 1 make 0x100000005.
TCON Make_TCON_64(int betype, uint32_t low, uint32_t high) {
  return TCON{betype, {low, high, 0, 0}};
}

TCON Make_TCON_R16(const uint32_t words[4]) {
  return TCON{BETYPE_R16, {words[0], words[1], words[2], words[3]}};
}

// The small types keep the full low 32 bits and are not narrowed on the way in: 300 stored as I1
// stays 300 in value[0], and Targ_To_Host narrows it to 44 when it is read. A V16 gets the number
// in its first word only, with the other three zero.
TCON Host_To_Targ(int64_t value, int betype) {
  TCON t{betype, {0, 0, 0, 0}};
  switch (betype) {
    case BETYPE_I1: case BETYPE_I2: case BETYPE_I4:
    case BETYPE_U1: case BETYPE_U2: case BETYPE_U4:
    case BETYPE_V16:
      t.value[0] = (uint32_t)value;
      return t;
    case BETYPE_I8: case BETYPE_U8:
      set64(t, (uint64_t)value);
      return t;
    default:
      site(__LINE__);
      Internal_Error("Bad type of const to Host_To_Targ: %s", BETYPE_Name(betype));
      // Should the report return, the caller still gets a well-formed constant, retyped as I8 so
      // that the whole value is kept.
      t.betype = BETYPE_I8;
      set64(t, (uint64_t)value);
      return t;
  }
}

TCON Host_To_Targ_Float(int betype, double value) {
  TCON t{betype, {0, 0, 0, 0}};
  switch (betype) {
    case BETYPE_R4:
      set_r4(t, (float)value);
      return t;
    case BETYPE_R8:
      set_r8(t, value);
      return t;
    case BETYPE_R16: {
      TCON d{BETYPE_R8, {0, 0, 0, 0}};
      set_r8(d, value);
      return Targ_Conv(BETYPE_R16, d);
    }
    default:
      site(__LINE__);
      Internal_Error("Bad type of const to Host_To_Targ_Float: %s", BETYPE_Name(betype));
      t.betype = BETYPE_R4;
      set_r4(t, (float)value);
      return t;
  }
}

// Narrows value[0] by its type: 0xff is -1 as I1 and 255 as U1. U4 comes back as a signed number
// with the same bits, so callers that want its magnitude cast it to uint32_t, as Targ_Conv does.
// For R4 the answer is the bit pattern, not the number. I8 and V16 are accepted only when they are
// zero.
int32_t Targ_To_Host(TCON t) {
  switch (t.betype) {
    case BETYPE_I1: return (int8_t)t.value[0];
    case BETYPE_I2: return (int16_t)t.value[0];
    case BETYPE_I4: case BETYPE_U4: case BETYPE_R4: return (int32_t)t.value[0];
    case BETYPE_U1: return t.value[0] & 0xff;
    case BETYPE_U2: return t.value[0] & 0xffff;
    case BETYPE_I8:
      if (raw64(t) == 0) return 0;
      break;
    case BETYPE_V16:
      if ((t.value[0] | t.value[1] | t.value[2] | t.value[3]) == 0) return 0;
      break;
    default:
      break;
  }
  site(__LINE__);
  Internal_Error("Bad type of const to Targ_To_Host: %s", BETYPE_Name(t.betype));
  return (int8_t)t.value[0];
}

int64_t Targ_To_Host_64(TCON t) {
  switch (t.betype) {
    case BETYPE_I8: case BETYPE_U8: case BETYPE_R8:
      // For R8 this is the bit pattern of the double, not its numeric value; Targ_To_Host_Float
      // gives the number.
      return (int64_t)raw64(t);
    case BETYPE_U1: return t.value[0] & 0xff;
    case BETYPE_U2: return t.value[0] & 0xffff;
    // U4 has its own case because the 32-bit reader would give it a sign: 0xffffffff must come out
    // as 4294967295, not -1.
    case BETYPE_U4: return t.value[0];
    case BETYPE_I1: case BETYPE_I2: case BETYPE_I4: case BETYPE_R4:
      return Targ_To_Host(t);
    default:
      site(__LINE__);
      Internal_Error("Bad type of const to Targ_To_Host: %s", BETYPE_Name(t.betype));
      return 0;
  }
}

double Targ_To_Host_Float(TCON t) {
  if (t.betype == BETYPE_R4) return get_r4(t);
  if (t.betype == BETYPE_R8) return get_r8(t);
  site(__LINE__);
  Internal_Error("Bad type of const to Targ_To_Host_Float: %s", BETYPE_Name(t.betype));
  return 0.0;
}

// Reads the bytes most significant first, whatever the host's order: 00 00 01 2c as I4 gives 300.
// There is no length argument, so p must have at least as many bytes as the type is wide.
TCON Str_To_Tcon(int betype, const unsigned char *p) {
  TCON t{betype, {0, 0, 0, 0}};
  auto word = [](const unsigned char *q) {
    return (uint32_t)q[0] << 24 | (uint32_t)q[1] << 16 | (uint32_t)q[2] << 8 | q[3];
  };
  switch (betype) {
    case BETYPE_I1: case BETYPE_U1:
      // The byte is sign-extended for U1 as well, so 0xff is stored as 0xffffffff; Targ_To_Host
      // masks it back to 255 by its type.
      t.value[0] = (uint32_t)(int32_t)(int8_t)p[0];
      return t;
    case BETYPE_I2: case BETYPE_U2:
      t.value[0] = (uint32_t)(int32_t)(int16_t)(p[0] << 8 | p[1]);
      return t;
    case BETYPE_I4: case BETYPE_U4: case BETYPE_R4:
      t.value[0] = word(p);
      return t;
    case BETYPE_I8: case BETYPE_U8: case BETYPE_R8:
      // The first four bytes are the high half and belong in value[1], the reverse of the order in
      // which the words are stored.
      t.value[1] = word(p);
      t.value[0] = word(p + 4);
      return t;
    case BETYPE_R16:
      site(__LINE__);
      Internal_Error("Cant handle quad in cross");
      return t;
    default:
      site(__LINE__);
      Internal_Error("Bad type %s in Str_To_Tcon", BETYPE_Name(betype));
      return t;
  }
}

// ---- arithmetic ----------------------------------------------------------

namespace {

// Integer arithmetic on 64-bit or 32-bit readings; answers false when the
// operation must not be folded.
bool int_op(int op, bool is64, int64_t a, int64_t b, uint64_t &r) {
  // Each operand is held in an unsigned and a signed reading cut to the operation's width. A
  // 32-bit -1 is 4294967295 in ua and -1 in sa, so compared with 0 it is less under OP_ILT and not
  // less under OP_ULT. Sums, products and left shifts may leave bits above bit 31 in r; store_int
  // drops them for a 32-bit result.
  const uint64_t ua = is64 ? (uint64_t)a : (uint32_t)a;
  const uint64_t ub = is64 ? (uint64_t)b : (uint32_t)b;
  const int64_t sa = is64 ? a : (int32_t)a;
  const int64_t sb = is64 ? b : (int32_t)b;
  const int64_t smin = is64 ? INT64_MIN : INT32_MIN;
  const unsigned bits = is64 ? 64 : 32;
  // A count of at least the width (read unsigned) shifts everything out,
  // as the shift rules treat a variable operand shifted by such a count.
  auto shift_count = [&](bool &too_big) -> unsigned {
    too_big = ub >= bits;
    return too_big ? 0 : (unsigned)ub;
  };
  switch (op) {
    case OP_IADD: case OP_UADD: case OP_LOADADDR: r = ua + ub; return true;
    case OP_ISUB: case OP_USUB: r = ua - ub; return true;
    case OP_INEGATE: r = 0 - ua; return true;
    // Signed and unsigned products share a case since their low halves are equal bit for bit;
    // multiplying unsigned also lets overflow wrap instead of being undefined in the host.
    case OP_IMPY: case OP_UMPY: r = ua * ub; return true;
    case OP_IDIV:
      if (sb == 0) return false;
      // The most negative value divided by -1 overflows; the target
      // leaves the result undefined, so the division is left in the code.
      if (sa == smin && sb == -1) return false;
      // Division truncates toward zero, so -7 / 2 gives -3, and the matching remainder in OP_IMOD
      // is -1. Both undefined host cases, a zero divisor and the overflowing quotient, must have
      // been turned away by now.
      r = (uint64_t)(sa / sb);
      return true;
    case OP_IMOD:
      if (sb == 0) {
        // The message is issued and the operator is still refused, so the remainder stays in the
        // code to be carried out at run time.
        Msg_At_Current_Line(1659);
        return false;
      }
      if (sa == smin && sb == -1) return false;
      r = (uint64_t)(sa % sb);
      return true;
    case OP_UDIV:
      if (ub == 0) {
        Msg_At_Current_Line(is64 ? 1660 : 1658);
        return false;
      }
      r = ua / ub;
      return true;
    case OP_UMOD:
      if (ub == 0) {
        Msg_At_Current_Line(1661);
        return false;
      }
      r = ua % ub;
      return true;
    // The negation is unsigned, where the most negative value wraps instead of overflowing: 32-bit
    // 0x80000000 comes out as 0x80000000 again once the upper half is dropped.
    case OP_IABS: r = sa < 0 ? 0 - ua : ua; return true;
    case OP_INEGABS: r = sa < 0 ? ua : 0 - ua; return true;
    // Subtracts the first operand from the second, or gives 0 when the first is greater as a
    // signed number: 3 and 10 give 7, 10 and 3 give 0.
    case OP_DOZ: r = sa <= sb ? ub - ua : 0; return true;
    case OP_BNOR: r = ~(ua | ub); return true;
    case OP_BNAND: r = ~(ua & ub); return true;
    case OP_BNOT: r = ~ua; return true;
    // OP_LAND and OP_LOR work on bits, so their operands must already be 0 or 1 to act as logical
    // ones: 2 and 1 give 0 here. TO_CFAND tests each operand against zero and gives 1 for the same
    // pair.
    case OP_BAND: case OP_LAND: r = ua & ub; return true;
    case OP_BOR: case OP_LOR: r = ua | ub; return true;
    case OP_BXOR: r = ua ^ ub; return true;
    case OP_BORN: r = ua | ~ub; return true;
    case OP_BANDN: r = ua & ~ub; return true;
    case OP_BXORN: r = ua ^ ~ub; return true;
    case OP_LORN: r = (ua != 0) || (ub == 0); return true;
    case OP_LANDN: r = (ua != 0) && (ub == 0); return true;
    case OP_LXOR: r = (ua != 0) != (ub != 0); return true;
    case OP_LXORN: r = (ua != 0) == (ub != 0); return true;
    case TO_CFAND: r = ua != 0 && ub != 0; return true;
    case TO_CFOR: r = ua != 0 || ub != 0; return true;
    case TO_CFNOT: case OP_NOT: r = ua == 0; return true;
    case OP_ILT: r = sa < sb; return true;
    case OP_IGT: r = sa > sb; return true;
    case OP_ILE: r = sa <= sb; return true;
    case OP_IGE: r = sa >= sb; return true;
    case OP_IEQ: r = ua == ub; return true;
    case OP_INE: r = ua != ub; return true;
    case OP_ULT: r = ua < ub; return true;
    case OP_UGT: r = ua > ub; return true;
    case OP_ULE: r = ua <= ub; return true;
    case OP_UGE: r = ua >= ub; return true;
    case OP_LSHL: case OP_ASHL: {
      bool big;
      unsigned c = shift_count(big);
      r = big ? 0 : ua << c;
      return true;
    }
    case OP_LSHR: {
      bool big;
      unsigned c = shift_count(big);
      r = big ? 0 : ua >> c;
      return true;
    }
    case OP_ASHR: {
      bool big;
      unsigned c = shift_count(big);
      // An oversized count leaves only copies of the sign bit: a 32-bit -8 shifted by 40 gives -1,
      // and 8 shifted by 40 gives 0.
      if (big) c = bits - 1;
      r = (uint64_t)(sa >> c);
      return true;
    }
    case OP_BIT0: case OP_BIT1: {
      // The bit number of a bit test is taken modulo the word.
      unsigned c = is64 ? (unsigned)(ub & 0xff) : (unsigned)(ub % 32);
      // Only a 64-bit test can be out of range here, with a number from 64 to 255, since the
      // 32-bit one was reduced below 32. Such a bit counts as clear, so OP_BIT0 answers 1 and
      // OP_BIT1 answers 0.
      bool big = c >= bits;
      bool set = !big && ((ua >> c) & 1);
      r = (op == OP_BIT1) == set;
      return true;
    }
    case OP_LEAD0:
      // The cast matters for 32-bit operands: the value 1 has 31 leading zeros as a word but 63 in
      // the 64-bit variable. Zero gives the full width, 32 or 64.
      r = is64 ? std::countl_zero(ua) : std::countl_zero((uint32_t)ua);
      return true;
    case OP_LOADHI:
      if (is64) return false;
      // Rounds the high half up when bit 15 is set, so that adding the sign-extended low half
      // restores the value: 0x12348000 gives 0x12350000, and adding -0x8000 leads back. For
      // 0xffff8000 the sum passes 32 bits and is stored as 0.
      r = (ua & 0xffff0000u) + 2 * (ua & 0x8000u);
      return true;
    default:
      return false;
  }
}

// Integer operations: the two-operand ones and these single-operand ones.
bool is_int_op(int op) {
  switch (op) {
    case OP_INEGATE: case OP_IABS: case OP_INEGABS: case OP_BNOT: case TO_CFNOT: case OP_NOT:
    case OP_LEAD0: case OP_LOADHI:
      return true;
    default:
      return takes_two_operands(op);
  }
}

void store_int(TCON &r, uint64_t v) {
  // The result type, not the operand width, decides how much is kept; for the types that are not
  // 64-bit the carries int_op left in the upper half are lost here.
  if (BETYPE_Is_64(r.betype)) set64(r, v);
  else r.value[0] = (uint32_t)v;
}

}  // namespace

// Tells whether Targ_Op knows the operator, not whether it will fold it: the null checks and the
// OP_NINT group are accepted here yet refused there. The OP_INT group is absent because Targ_Op
// answers it with an internal error. Keep this list in step with the cases of Targ_Op.
bool Targ_Op_Handles(int op) {
  if (is_int_op(op)) return true;
  switch (op) {
    case TO_PAREN: case TO_TAS_INT: case TO_TAS_LOG: case TO_TAS_REAL: case TO_TAS_I2: case TO_TAS_I1:
    case TO_TAS_L1: case TO_TAS_L2: case TO_TAS_I8: case TO_TAS_L8: case TO_TAS_R8:
    case OP_SEXT12: case OP_SEXT14: case OP_SEXT24: case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT24:
    case OP_SEXT18: case OP_SEXT28: case OP_SEXT48: case OP_ZEXT18: case OP_ZEXT28: case OP_ZEXT48:
    case OP_COPY4S: case OP_COPY4Z: case OP_SCALARTOVECTOR: case OP_SCALARTOVECTOR8:
    case OP_NULLCHK: case OP_ZEROCHK:
    case OP_FLTSS: case OP_FGTSS: case OP_FLESS: case OP_FGESS: case OP_FEQSS: case OP_FNESS:
    case OP_FLTDD: case OP_FGTDD: case OP_FLEDD: case OP_FGEDD: case OP_FEQDD: case OP_FNEDD:
    case OP_FADDSSS: case OP_FSUBSSS: case OP_FMPYSSS: case OP_FDIVSSS:
    case OP_FADDDDD: case OP_FSUBDDD: case OP_FMPYDDD: case OP_FDIVDDD: case OP_FMPYDSS:
    case OP_FNEGATESS: case OP_FNEGATEDD: case OP_FABSSS: case OP_FABSDD: case OP_FNEG_ABSSS:
    case OP_FNEG_ABSDD: case OP_FREMSSS: case OP_FREMDDD: case OP_FSQRTSS: case OP_FSQRTSD:
    case OP_FSQRTDS: case OP_FSQRTDD: case OP_FSTOD: case OP_FDTOS: case OP_FLOATSS: case OP_FLOATDS:
    case OP_FLOATSD: case OP_FLOATDD: case OP_FLOATSUS: case OP_FLOATDUS: case OP_FLOATSUD:
    case OP_FLOATDUD: case OP_TRUNCSS: case OP_TRUNCSD: case OP_TRUNCDS: case OP_TRUNCDD:
    case OP_TRUNCUDS: case OP_TRUNCUDD: case OP_TRUNCUSS: case OP_TRUNCUSD: case OP_RECIPSS:
    case OP_RECIPDD:
    case OP_NINTSS: case OP_NINTSD: case OP_NINTUSS: case OP_NINTUSD: case OP_NINTDS: case OP_NINTDD:
    case OP_NINTUDS: case OP_NINTUDD:
      return true;
    default:
      return false;
  }
}

// Folds op on a, and on b where the operator has a second operand. On refusal *ok becomes 0 and a
// comes back unchanged. The ok pointer may be null; a refusal then cannot be told from a result
// that equals a.
TCON Targ_Op(int op, TCON a, TCON b, int *ok) {
  const bool is64 = BETYPE_Is_64(a.betype) || BETYPE_Is_64(b.betype);
  const bool two = takes_two_operands(op);
  TCON r{0, {0, 0, 0, 0}};

  // The tests for values that must not be folded run only when the caller can be told of a
  // refusal; with a null ok the folding goes ahead.
  if (ok && !fastmath_on()) {
    if (bad_float(a) || (two && bad_float(b))) {
      *ok = 0;
      return a;
    }
  }

  // A nonzero answer fixes the result type whatever the operands are. Otherwise the wider operand
  // decides: I4 with I8 gives I8, while I4 with U4 keeps the type of a since the sizes are equal.
  int fixed = Fixed_Result_BETYPE(op);
  if (fixed) {
    r.betype = fixed;
  } else {
    r.betype = a.betype;
    if (two && Tcon_Type_Size_Quiet(b.betype) > Tcon_Type_Size_Quiet(a.betype))
      r.betype = b.betype;
  }
  if (ok) *ok = 1;
  auto refuse = [&]() {
    if (ok) *ok = 0;
    return a;
  };

  if (is_int_op(op)) {
    uint64_t v;
    if (!int_op(op, is64, val64(a), val64(b), v)) return refuse();
    store_int(r, v);
    return r;
  }

  const uint32_t wa = tas_low(a);
  switch (op) {
    case TO_PAREN:
      return a;
    // The TO_TAS group carries bits over instead of converting numbers: an R4 1.0 becomes the
    // integer 0x3f800000. A one- or two-byte operand contributes only its own bytes, as tas_low
    // has masked it.
    case TO_TAS_INT: case TO_TAS_LOG: case TO_TAS_REAL:
      r.value[0] = wa;
      return r;
    case TO_TAS_I2: r.value[0] = (uint32_t)(int32_t)(int16_t)wa; return r;
    case TO_TAS_I1: r.value[0] = (uint32_t)(int32_t)(int8_t)wa; return r;
    case TO_TAS_L1: r.value[0] = wa & 0xff; return r;
    case TO_TAS_L2: r.value[0] = wa & 0xffff; return r;
    case TO_TAS_I8:
      // A 64-bit operand passes whole. A narrower one is sign-extended here but zero-extended for
      // TO_TAS_L8: the I4 word 0xffffffff becomes -1 in one and 4294967295 in the other.
      set64(r, is64 ? (uint64_t)val64(a) : (uint64_t)(int64_t)(int32_t)wa);
      return r;
    case TO_TAS_L8:
      set64(r, is64 ? (uint64_t)val64(a) : (uint64_t)wa);
      return r;
    case TO_TAS_R8:
      if (a.betype == BETYPE_R8) {
        set64(r, raw64(a));
        return r;
      }
      set64(r, is64 ? (uint64_t)val64(a) : (uint64_t)wa);
      return r;
    case OP_SEXT12: case OP_SEXT14: r.value[0] = (uint32_t)(int32_t)(int8_t)a.value[0]; return r;
    case OP_SEXT24: r.value[0] = (uint32_t)(int32_t)(int16_t)a.value[0]; return r;
    case OP_ZEXT12: case OP_ZEXT14: r.value[0] = a.value[0] & 0xff; return r;
    case OP_ZEXT24: r.value[0] = a.value[0] & 0xffff; return r;
    case OP_SEXT18: set64(r, (uint64_t)(int64_t)(int8_t)a.value[0]); return r;
    case OP_SEXT28: set64(r, (uint64_t)(int64_t)(int16_t)a.value[0]); return r;
    case OP_SEXT48: set64(r, (uint64_t)(int64_t)(int32_t)a.value[0]); return r;
    case OP_ZEXT18: set64(r, a.value[0] & 0xff); return r;
    case OP_ZEXT28: set64(r, a.value[0] & 0xffff); return r;
    case OP_ZEXT48: set64(r, a.value[0]); return r;
    case OP_COPY4S: case OP_COPY4Z:
      r.value[0] = a.value[0];
      return r;
    case OP_SCALARTOVECTOR: case OP_SCALARTOVECTOR8:
      r.betype = BETYPE_V16;
      r.value[0] = r.value[1] = r.value[2] = r.value[3] = a.value[0];
      if (ok) *ok = 1;
      return r;
    case OP_NULLCHK: case OP_ZEROCHK:
      return refuse();
    // Rounding to the nearest integer has no settled compile-time meaning;
    // the operation stays in the code.
    case OP_NINTSS: case OP_NINTSD: case OP_NINTUSS: case OP_NINTUSD:
    case OP_NINTDS: case OP_NINTDD: case OP_NINTUDS: case OP_NINTUDD:
      return refuse();
    case OP_INTSS: case OP_INTSD: case OP_INTUSS: case OP_INTUSD:
    case OP_INTDS: case OP_INTDD: case OP_INTDQ:
    case OP_INTUDS: case OP_INTUDD: case OP_INTUDQ:
      site(__LINE__);
      Internal_Error("Cannot do INT[U]S(S|D) at compile time.");
      return refuse();
    default:
      break;
  }

  // Floating operations.  Single precision is computed in double and
  // rounded once, which gives the correctly rounded single result for
  // these operations.
  const float fa = get_r4(a), fb = get_r4(b);
  // Both the single and double readings are taken for each operator that gets this far, whatever
  // the operand types. Each case must use the pair that fits its operator; the other pair holds
  // meaningless bits.
  const double da = get_r8(a), db = get_r8(b);
  bool nan_sign_fix = false;
  switch (op) {
    case OP_FLTSS: r.value[0] = fa < fb; break;
    case OP_FGTSS: r.value[0] = fa > fb; break;
    case OP_FLESS: r.value[0] = fa <= fb; break;
    case OP_FGESS: r.value[0] = fa >= fb; break;
    case OP_FEQSS: r.value[0] = fa == fb; break;
    // Written as a negated equality so that a NaN operand compares unequal, even to itself.
    case OP_FNESS: r.value[0] = !(fa == fb); break;
    case OP_FLTDD: r.value[0] = da < db; break;
    case OP_FGTDD: r.value[0] = da > db; break;
    case OP_FLEDD: r.value[0] = da <= db; break;
    case OP_FGEDD: r.value[0] = da >= db; break;
    case OP_FEQDD: r.value[0] = da == db; break;
    case OP_FNEDD: r.value[0] = !(da == db); break;
    case OP_FADDSSS: set_r4(r, (float)((double)fa + (double)fb)); break;
    case OP_FSUBSSS: set_r4(r, (float)((double)fa - (double)fb)); break;
    case OP_FMPYSSS: set_r4(r, (float)((double)fa * (double)fb)); nan_sign_fix = true; break;
    case OP_FDIVSSS:
      // Compares as a number, so -0.0 is refused as well; the division stays in the code rather
      // than being folded to an infinity or NaN.
      if (fb == 0.0f) return refuse();
      set_r4(r, (float)((double)fa / (double)fb));
      nan_sign_fix = true;
      break;
    case OP_FADDDDD: set_r8(r, da + db); break;
    case OP_FSUBDDD: set_r8(r, da - db); break;
    case OP_FMPYDDD: set_r8(r, da * db); nan_sign_fix = true; break;
    case OP_FDIVDDD:
      if (db == 0.0) return refuse();
      set_r8(r, da / db);
      nan_sign_fix = true;
      break;
    // The product of two singles has at most 48 significant bits and a double holds 53, so nothing
    // is rounded here.
    case OP_FMPYDSS: set_r8(r, (double)fa * (double)fb); nan_sign_fix = true; break;
    // Flips the sign even of zero, giving -0.0 for 0.0, which a subtraction from zero would not.
    case OP_FNEGATESS: set_r4(r, -fa); break;
    case OP_FNEGATEDD: set_r8(r, -da); break;
    case OP_FABSSS: set_r4(r, std::fabs(fa)); break;
    case OP_FABSDD: set_r8(r, std::fabs(da)); break;
    case OP_FNEG_ABSSS: set_r4(r, -std::fabs(fa)); break;
    case OP_FNEG_ABSDD: set_r8(r, -std::fabs(da)); break;
    // The remainder keeps the sign of the dividend, as C's fmod does; it is
    // exact, whatever the size of the quotient.
    case OP_FREMSSS:
      if (fb == 0.0f) {
        Msg_At_Current_Line(1659);
        return refuse();
      }
      set_r4(r, (float)std::fmod((double)fa, (double)fb));
      break;
    case OP_FREMDDD:
      if (db == 0.0) {
        Msg_At_Current_Line(1659);
        return refuse();
      }
      set_r8(r, std::fmod(da, db));
      break;
    // The root of a negative number is NaN; unless fastmath is on, the test on the result at the
    // end then sets *ok to 0.
    case OP_FSQRTSS: set_r4(r, (float)std::sqrt((double)fa)); break;
    case OP_FSQRTSD: set_r4(r, (float)std::sqrt(da)); break;
    case OP_FSQRTDS: set_r8(r, std::sqrt((double)fa)); break;
    case OP_FSQRTDD: set_r8(r, std::sqrt(da)); break;
    case OP_FSTOD: set_r8(r, (double)fa); break;
    case OP_FDTOS: set_r4(r, (float)da); break;
    case OP_FLOATSS: set_r4(r, (float)(int32_t)val64(a)); break;
    case OP_FLOATDS: set_r8(r, (double)(int32_t)val64(a)); break;
    // Goes from the 64-bit integer to single in one step; passing through double could round twice
    // and end on a different single.
    case OP_FLOATSD: set_r4(r, (float)val64(a)); break;
    case OP_FLOATDD: set_r8(r, (double)val64(a)); break;
    case OP_FLOATSUS: set_r4(r, (float)(uint32_t)a.value[0]); break;
    case OP_FLOATDUS: set_r8(r, (double)(uint32_t)a.value[0]); break;
    case OP_FLOATSUD: set_r4(r, (float)(uint64_t)val64(a)); break;
    case OP_FLOATDUD: set_r8(r, (double)(uint64_t)val64(a)); break;
    case OP_TRUNCSS: r.value[0] = (uint32_t)trunc_i32(fa); break;
    case OP_TRUNCSD: r.value[0] = (uint32_t)trunc_i32(da); break;
    case OP_TRUNCDS: set64(r, (uint64_t)trunc_i64(fa)); break;
    case OP_TRUNCDD: set64(r, (uint64_t)trunc_i64(da)); break;
    case OP_TRUNCUDS: set64(r, trunc_u64(fa)); break;
    case OP_TRUNCUDD: set64(r, trunc_u64(da)); break;
    case OP_TRUNCUSS: r.value[0] = trunc_u32_via_signed((double)fa); break;
    case OP_TRUNCUSD: r.value[0] = trunc_u32_via_signed(da); break;
    case OP_RECIPSS: set_r4(r, (float)(1.0 / (double)fa)); break;
    case OP_RECIPDD: set_r8(r, 1.0 / da); break;
    default:
      site(__LINE__);
      Internal_Error("Targ_Op can not handle %s", Op_Name(op));
      return refuse();
  }

  // The host's choice of sign for a NaN is not relied on. The result is negative when exactly one
  // operand is a negative NaN; an operand that is not NaN counts as positive. So zero times
  // infinity gives a positive NaN, and a negative NaN times 2.0 a negative one.
  if (nan_sign_fix && is_nan_operand(r)) {
    bool s = (is_nan_operand(a) && sign_bit(a)) != (is_nan_operand(b) && sign_bit(b));
    if (r.betype == BETYPE_R4) r.value[0] = (r.value[0] & 0x7fffffffu) | (uint32_t)s << 31;
    else r.value[1] = (r.value[1] & 0x7fffffffu) | (uint32_t)s << 31;
  }
  // Good operands can still give a bad result: 1e-30 times 1e-10 is a denormal in single
  // precision. The value is returned, but *ok tells the caller not to use it.
  if (ok && !fastmath_on() && bad_float(r)) *ok = 0;
  return r;
}

// Converts the value of t to type `to`. The source type decides how a value is widened, and the
// same type on both sides returns t untouched. The pairs are tried by kind, so what reaches the
// end of the function has no conversion and is reported.
TCON Targ_Conv(int to, TCON t) {
  const int from = t.betype;
  if (from == to) return t;
  TCON r{to, {0, 0, 0, 0}};
  const bool from_int = BETYPE_Is_Integer(from);
  const bool to_int = BETYPE_Is_Integer(to);
  const int fs = Tcon_Type_Size_Quiet(from), ts = Tcon_Type_Size_Quiet(to);

  if (from_int && to_int) {
    if (BETYPE_Is_64(from) && BETYPE_Is_64(to)) {
      set64(r, raw64(t));
    } else if (ts <= fs) {
      // Covers narrowing and a change of sign at equal size. The low word is copied whole: I4 300
      // turned into I1 still holds 300, and Targ_To_Host cuts it to 44 on reading.
      r.value[0] = t.value[0];
    } else if (BETYPE_Is_64(to)) {
      // The source's signedness counts, not the target's: an I1 of 0xff becomes -1 in either
      // 64-bit type, and a U1 of 0xff becomes 255.
      if (BETYPE_Is_Signed(from)) set64(r, (uint64_t)(int64_t)(int32_t)Targ_To_Host(t));
      else set64(r, (uint64_t)(uint32_t)Targ_To_Host(t));
    } else {
      r.value[0] = (uint32_t)Targ_To_Host(t);  // sign- or zero-extends by `from`
    }
    return r;
  }
  if ((from == BETYPE_R4 || from == BETYPE_R8) && to_int) {
    double d = from == BETYPE_R4 ? get_r4(t) : get_r8(t);
    if (BETYPE_Is_64(to)) set64(r, to == BETYPE_U8 ? trunc_u64(d) : (uint64_t)trunc_i64(d));
    else r.value[0] = (uint32_t)trunc_i64(d);
    return r;
  }
  if (from_int && (to == BETYPE_R4 || to == BETYPE_R8)) {
    // An integer of 32 bits or less is exact in d, which can therefore serve both targets. A
    // 64-bit one may already be rounded in d, so the R4 branch goes back to the bits.
    double d;
    if (from == BETYPE_I8) d = (double)(int64_t)raw64(t);
    else if (from == BETYPE_U8) d = (double)raw64(t);
    else if (BETYPE_Is_Signed(from)) d = (double)Targ_To_Host(t);
    else d = (double)(uint32_t)Targ_To_Host(t);
    if (to == BETYPE_R4) {
      // Convert straight from the integer so that the value is rounded once.
      float f = from == BETYPE_I8   ? (float)(int64_t)raw64(t)
                : from == BETYPE_U8 ? (float)raw64(t)
                                    : (float)d;
      set_r4(r, f);
    } else {
      set_r8(r, d);
    }
    return r;
  }
  if (from == BETYPE_R8 && to == BETYPE_R4) {
    set_r4(r, (float)get_r8(t));
    return r;
  }
  if (from == BETYPE_R4 && to == BETYPE_R8) {
    set_r8(r, (double)get_r4(t));
    return r;
  }
  if ((from == BETYPE_I4 || from == BETYPE_U4) && to == BETYPE_V16) return r;
  if (from == BETYPE_R16 && BETYPE_Is_64(to)) {
    site(__LINE__);
    Fatal_Error("quad ops not implemented");
    return r;
  }
  site(__LINE__);
  Internal_Error("Targ-Conv can not convert from %s to %s", BETYPE_Name(from), BETYPE_Name(to));
  return r;
}

// ---- tests -------------------------------------------------------------------

int Targ_Is_Zero(TCON t) {
  switch (t.betype) {
    case BETYPE_I1: case BETYPE_I2: case BETYPE_I4:
    case BETYPE_U1: case BETYPE_U2: case BETYPE_U4:
      return t.value[0] == 0;
    case BETYPE_I8: case BETYPE_U8: return raw64(t) == 0;
    // A numeric comparison, so -0.0 counts as zero although its sign bit is set; the integer cases
    // test the bits.
    case BETYPE_R4: return get_r4(t) == 0.0f;
    case BETYPE_R8: return get_r8(t) == 0.0;
    case BETYPE_V16: return (t.value[0] | t.value[1] | t.value[2] | t.value[3]) == 0;
    default:
      site(__LINE__);
      Internal_Error("Unk type(%1d) of TCON in Targ_Is_Zero", t.betype);
      return 0;
  }
}

// Answers 1 when t is a whole number that fits int32_t, with the number in *out. On an answer of 0
// some types have written *out and others have not, so it must not be read then.
int Targ_Is_Full_Number(TCON t, int32_t *out) {
  switch (t.betype) {
    case BETYPE_I1: case BETYPE_I2: case BETYPE_I4:
    case BETYPE_U1: case BETYPE_U2: case BETYPE_U4:
      *out = (int32_t)t.value[0];
      return 1;
    case BETYPE_I8: case BETYPE_U8:
      *out = (int32_t)t.value[0];
      // Checks that the low word, sign-extended, gives the full value back: an I8 of 2147483648
      // reads as -2147483648 from its low word and is rejected.
      return (int64_t)raw64(t) == (int64_t)(int32_t)t.value[0];
    case BETYPE_R4: case BETYPE_R8: {
      double d = t.betype == BETYPE_R4 ? get_r4(t) : get_r8(t);
      // The range is tested in negated form so that NaN, which fails each comparison, is rejected
      // before the cast. 2.0 passes, while 2.5 fails the comparison with its truncated self.
      if (!(d >= -2147483648.0 && d < 2147483648.0) || d != std::trunc(d)) return 0;
      *out = (int32_t)d;
      return 1;
    }
    case BETYPE_V16:
      *out = (int32_t)t.value[0];
      // A vector counts as a number only when its four words are the same, and that common word is
      // the number.
      return t.value[0] == t.value[1] && t.value[0] == t.value[2] && t.value[0] == t.value[3];
    // No arithmetic is defined on R16, so it is never taken as a number.
    case BETYPE_R16:
      return 0;
    default:
      site(__LINE__);
      Internal_Error("Bad TCON to Targ_Is_Full_Number");
      *out = (int32_t)t.value[0];
      return 1;
  }
}

int Targ_Is_Full_Number_64(TCON t, int64_t *out) {
  switch (t.betype) {
    case BETYPE_I8: case BETYPE_U8:
      *out = (int64_t)raw64(t);
      return 1;
    case BETYPE_R4: case BETYPE_R8: {
      double d = t.betype == BETYPE_R4 ? get_r4(t) : get_r8(t);
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
        return 0;
      *out = (int64_t)d;
      return 1;
    }
    case BETYPE_V16: {
      int32_t v;
      int whole = Targ_Is_Full_Number(t, &v);
      *out = v;
      return whole;
    }
    case BETYPE_I1: case BETYPE_I2: case BETYPE_I4:
    case BETYPE_U1: case BETYPE_U2: case BETYPE_U4:
      *out = Targ_To_Host(t);
      return 1;
    case BETYPE_R16:
      return 0;
    default:
      site(__LINE__);
      Internal_Error("Bad TCON to Targ_Is_Full_Number");
      *out = (int32_t)t.value[0];
      return 1;
  }
}

// Turns an R8 into an R4 in place when nothing is lost: 0.5 is narrowed, 0.1 is not, since its
// single form differs from the double. On an answer of 0 the constant is unchanged.
int Tcon_Narrow_R8(TCON *t) {
  if (t->betype != BETYPE_R8) return 0;
  double d = get_r8(*t);
  float f = (float)d;
  if (std::isnan(d) || (double)f != d) return 0;
  *t = TCON{BETYPE_R4, {0, 0, 0, 0}};
  set_r4(*t, f);
  return 1;
}

// Replaces a power of two by its reciprocal, which is then a power of two as well, so a division
// by 8.0 can become a multiplication by 0.125 without changing the result. On an answer of 0 the
// constant is left as it was.
int Tcon_Reciprocal_Pow2(TCON *t) {
  if (Float_Fold_Level() < 1) return 0;
  int op;
  if (t->betype == BETYPE_R4) {
    uint32_t w = t->value[0];
    // An empty mantissa marks a power of two of either sign: 8.0 is 0x41000000 and passes, 3.0 is
    // 0x40400000 and does not. The exponent test removes the infinities, whose mantissa is empty
    // too.
    if ((w & 0x7fffff) || (w & 0x7f800000) == 0x7f800000) return 0;
    if ((w & 0x7fffffff) == 0) return 0;  // zero has no reciprocal
    op = OP_FDIVSSS;
  } else if (t->betype == BETYPE_R8) {
    uint64_t w = raw64(*t);
    if ((w & 0xfffffffffffffull) || (w & 0x7ff0000000000000ull) == 0x7ff0000000000000ull)
      return 0;
    if ((w & 0x7fffffffffffffffull) == 0) return 0;
    op = OP_FDIVDDD;
  } else {
    return 0;
  }
  int ok;
  TCON one = t->betype == BETYPE_R4 ? Host_To_Targ_Float(BETYPE_R4, 1.0)
                                    : Host_To_Targ_Float(BETYPE_R8, 1.0);
  TCON r = Targ_Op(op, one, *t, &ok);
  // The reciprocal of a very large power can be denormal, as for 2^127 in single precision;
  // outside fastmath Targ_Op refuses it and *t stays unchanged.
  if (!ok) return 0;
  *t = r;
  return 1;
}

// Compares two constants of the same type. For I4 and U4 the answer joins both orders: 0 equal, 1
// a is greater in both, 2 greater only as signed, 3 greater only as unsigned, 4 less in both. With
// a = -1 and b = 1 the answer is 3. Other types than the four handled also give 0, so a caller
// must not read that as equality for them.
int Tcon_Compare(TCON a, TCON b) {
  switch (a.betype) {
    case BETYPE_I4: case BETYPE_U4: {
      int32_t sa = (int32_t)a.value[0], sb = (int32_t)b.value[0];
      uint32_t ua = a.value[0], ub = b.value[0];
      if (ua == ub) return 0;
      if (sa > sb) return ua > ub ? 1 : 2;
      return ua > ub ? 3 : 4;
    }
    case BETYPE_R4: case BETYPE_R8: {
      double x = a.betype == BETYPE_R4 ? get_r4(a) : get_r8(a);
      double y = b.betype == BETYPE_R4 ? get_r4(b) : get_r8(b);
      if (x == y) return 0;
      if (x < y) return 4;
      return 1;
    }
    default:
      return 0;
  }
}

// Gives b minus a, with anything beyond one step held at 2 or -2: out[0] in signed and out[1] in
// unsigned reading. For a = -1 and b = 0 these are 1 and -2. The floating types have only out[0],
// which is 0, 2 or -2, and put 3 in out[1]. Other types leave out unwritten, so the caller must
// set it beforehand.
void Tcon_Distance(TCON a, TCON b, int out[2]) {
  switch (a.betype) {
    case BETYPE_I4: case BETYPE_U4: {
      auto rel = [](int64_t x, int64_t y) {
        // The operands arrive widened to 64 bits, so the difference of two 32-bit values cannot
        // overflow.
        int64_t d = y - x;
        if (d == 0) return 0;
        if (d == 1) return 1;
        if (d == -1) return -1;
        return d > 0 ? 2 : -2;
      };
      out[0] = rel((int32_t)a.value[0], (int32_t)b.value[0]);
      out[1] = rel(a.value[0], b.value[0]);
      return;
    }
    case BETYPE_R4: case BETYPE_R8: {
      double x = a.betype == BETYPE_R4 ? get_r4(a) : get_r8(a);
      double y = b.betype == BETYPE_R4 ? get_r4(b) : get_r8(b);
      out[1] = 3;
      out[0] = x == y ? 0 : (y < x ? -2 : 2);
      return;
    }
    default:
      return;
  }
}

// ---- text ------------------------------------------------------------------------

namespace {
constexpr int PRINT_BUF = 64;
char *next_print_buffer() {
  static char bufs[8][PRINT_BUF];
  static unsigned next;
  // Hands out eight static buffers in turn, so one message can show several constants at once. A
  // text is overwritten when the eighth later call comes round to its buffer; keep a copy if it
  // must last. The mask needs the number of buffers to stay a power of two.
  return bufs[next++ & 7];
}
}  // namespace

// A caller's buffer must have room for PRINT_BUF bytes, the bound given to snprintf; with a null
// buffer the text goes into the shared ring.
const char *Int64_To_Str(char *buffer, int is_signed, uint32_t low, uint32_t high) {
  char *b = buffer ? buffer : next_print_buffer();
  uint64_t v = (uint64_t)high << 32 | low;
  if (is_signed) std::snprintf(b, PRINT_BUF, "%lld", (long long)(int64_t)v);
  else std::snprintf(b, PRINT_BUF, "%llu", (unsigned long long)v);
  return b;
}

const char *Targ_Print(const char *format, TCON t) {
  char *b = next_print_buffer();
  // A caller's format is used when it has a conversion; otherwise the
  // default one, without its type prefix when a format was given.
  const bool own = format && std::strchr(format, '%');
  const bool drop_prefix = format && !own;
  auto pick = [&](const char *dflt) -> const char * {
    if (own) return format;
    // Skips the prefix by length, so each default format must start with exactly three characters
    // such as "I4:".
    return drop_prefix ? dflt + 3 : dflt;
  };
  switch (t.betype) {
    case BETYPE_I1: std::snprintf(b, PRINT_BUF, pick("I1:%1d"), Targ_To_Host(t)); break;
    case BETYPE_I2: std::snprintf(b, PRINT_BUF, pick("I2:%1d"), Targ_To_Host(t)); break;
    case BETYPE_I4: std::snprintf(b, PRINT_BUF, pick("I4:%1d"), Targ_To_Host(t)); break;
    case BETYPE_U1: std::snprintf(b, PRINT_BUF, pick("U1:%1u"), (unsigned)Targ_To_Host(t)); break;
    case BETYPE_U2: std::snprintf(b, PRINT_BUF, pick("U2:%1u"), (unsigned)Targ_To_Host(t)); break;
    case BETYPE_U4: std::snprintf(b, PRINT_BUF, pick("U4:%1u"), (unsigned)Targ_To_Host(t)); break;
    // I8 and U8 ignore the caller's format and have no prefix. Passing b on keeps the call from
    // using up a second buffer of the ring.
    case BETYPE_I8: return Int64_To_Str(b, 1, t.value[0], t.value[1]);
    case BETYPE_U8: return Int64_To_Str(b, 0, t.value[0], t.value[1]);
    case BETYPE_R4: std::snprintf(b, PRINT_BUF, pick("R4:%g"), (double)get_r4(t)); break;
    case BETYPE_R8: {
      // Without a caller's conversion the bits follow the number, low word first: 1.0 prints as
      // "1:00000000/3ff00000".
      std::snprintf(b, PRINT_BUF, own ? format : "%g:%08x/%08x", get_r8(t), t.value[0], t.value[1]);
      // The exponent of a double is marked 'd'; only the number's own
      // text is touched, never the hexadecimal words after it.
      for (char *p = b; *p && *p != ':'; ++p)
        if (*p == 'e') *p = 'd';
      break;
    }
    case BETYPE_R16: {
      // R16 is printed through its double form, which only the 16-byte
      // value's leading words describe; no conversion error is raised.
      TCON d{BETYPE_R8, {t.value[0], t.value[1], 0, 0}};
      std::snprintf(b, PRINT_BUF, pick("RQ:%g"), get_r8(d));
      for (char *p = b; *p; ++p)
        if (*p == 'e') *p = 'q';
      break;
    }
    case BETYPE_V16: {
      const char *pre = drop_prefix ? "" : "VR:";
      // Leading zero words are left out. If the first two words are zero, the rest prints as one
      // decimal number with value[3] as its high half.
      if (t.value[0] != 0)
        std::snprintf(b, PRINT_BUF, "%s0x%08lx%08lx%08lx%08lx", pre, (unsigned long)t.value[0],
                      (unsigned long)t.value[1], (unsigned long)t.value[2], (unsigned long)t.value[3]);
      else if (t.value[1] != 0)
        std::snprintf(b, PRINT_BUF, "%s0x%08lx%08lx%08lx", pre, (unsigned long)t.value[1],
                      (unsigned long)t.value[2], (unsigned long)t.value[3]);
      else
        std::snprintf(b, PRINT_BUF, "%s%llu", pre,
                      (unsigned long long)((uint64_t)t.value[3] << 32 | t.value[2]));
      break;
    }
    default:
      site(__LINE__);
      Internal_Error("Bad type of const to Targ_Print: %s", BETYPE_Name(t.betype));
      b[0] = 0;
      break;
  }
  return b;
}

// ---- assembly data -------------------------------------------------------------

namespace {
std::FILE *data_stream;

// Until a stream is set, or after it is set to null, data goes to standard output.
std::FILE *out() { return data_stream ? data_stream : stdout; }

bool asm_comments() { return Query_Trace_Flag(21, 4) != 0; }

void loc_comment(int loc) {
  if (asm_comments()) std::fprintf(out(), "%s loc %1d\n", " #", loc);
}

// "\t.long\t0x5\t # 5": a static array writes one such line per element,
// and formatting each through printf was a fifth of compiling a large one.
void emit_word(const char *directive, uint32_t v, int32_t decimal) {
  const std::size_t n = std::strlen(directive);
  // The fixed line buffer is sized for short directives: 16 characters with 8 hex digits, an
  // 11-character decimal and the separators make 44 bytes out of 80. Longer directives take the
  // printf path, which writes the same text.
  if (n > 16) {
    std::fprintf(out(), "\t%s\t0x%lx\t%s %d\n", directive, (unsigned long)v, " #", decimal);
    return;
  }
  char hex[16], dec[16];
  // to_chars writes no terminating zero, so the length has to come from the end pointer it
  // returns.
  const std::size_t hn = static_cast<std::size_t>(std::to_chars(hex, hex + sizeof hex, v, 16).ptr - hex);
  const std::size_t dn = static_cast<std::size_t>(std::to_chars(dec, dec + sizeof dec, decimal).ptr - dec);
  char line[80];
  std::size_t at = 0;
  auto put = [&](const char *text, std::size_t k) {
    std::memcpy(line + at, text, k);
    at += k;
  };
  put("\t", 1);
  put(directive, n);
  put("\t0x", 3);
  put(hex, hn);
  put("\t # ", 4);
  put(dec, dn);
  put("\n", 1);
  std::fwrite(line, 1, at, out());
}
}  // namespace

void Set_Asm_Data_Stream(std::FILE *stream) { data_stream = stream; }
std::FILE *Asm_Data_Stream() { return out(); }

// Writes the constant as directives, most significant word first. The small integer types are
// masked to their own width, so upper bits left in value[0] by the constructors never reach the
// output.
void Targ_Emit_Const(TCON t, int loc) {
  loc_comment(loc);
  switch (t.betype) {
    case BETYPE_I1: case BETYPE_U1:
      std::fprintf(out(), "\t%s\t%ld\n", ".byte", (long)(t.value[0] & 0xff));
      return;
    case BETYPE_I2: case BETYPE_U2:
      emit_word(".short", t.value[0] & 0xffff, (int32_t)(t.value[0] & 0xffff));
      return;
    case BETYPE_I4: case BETYPE_U4:
      emit_word(".long", t.value[0], (int32_t)t.value[0]);
      return;
    case BETYPE_R4:
      emit_word(".long", t.value[0], (int32_t)t.value[0]);
      if (asm_comments()) std::fprintf(out(), "  %s float %g\n", " #", (double)get_r4(t));
      return;
    case BETYPE_R8:
      if (asm_comments())
        std::fprintf(out(), "%s double %g (repeat count = %d)\n", " #", get_r8(t), 1);
      // Tests the bits, not the number: -0.0 has its sign bit set and must be written as words,
      // since .space would lose the sign.
      if (raw64(t) == 0) {
        std::fprintf(out(), "\t%s\t%d\n", ".space", 8);
        return;
      }
      [[fallthrough]];
    case BETYPE_I8: case BETYPE_U8:
      // R8 arrives here from the case above: 1.0 is written as 0x3ff00000 and then 0x0.
      emit_word(".long", t.value[1], (int32_t)t.value[1]);
      emit_word(".long", t.value[0], (int32_t)t.value[0]);
      return;
    case BETYPE_R16:
      if (asm_comments()) {
        TCON d{BETYPE_R8, {t.value[0], t.value[1], 0, 0}};
        std::fprintf(out(), "%s quad %g (repeat count = %d)\n", " #", get_r8(d), 1);
      }
      if ((t.value[0] | t.value[1] | t.value[2] | t.value[3]) == 0) {
        std::fprintf(out(), "\t%s\t%d\n", ".space", 16);
        return;
      }
      site(__LINE__);
      Internal_Error("Dont know how to handle BETYPE_R16 in cross mode");
      return;
    case BETYPE_V16:
      // Runs from value[3] down to value[0], so the first word comes last, as it does for the
      // 64-bit types.
      for (int i = 3; i >= 0; --i) emit_word(".long", t.value[i], (int32_t)t.value[i]);
      return;
    default:
      site(__LINE__);
      Internal_Error("Targ_Emit_Const can not handle type %s", BETYPE_Name(t.betype));
      return;
  }
}

// Writes exactly n bytes and adds no terminating zero; a string that needs one must count it in n.
void Emit_Ascii(int loc, const unsigned char *bytes, int n) {
  loc_comment(loc);
  if (n < 1) return;
  std::FILE *f = out();
  int width = 0;
  std::fputs("\t.ascii\t\"", f);
  for (int i = 0; i < n; ++i) {
    unsigned c = bytes[i];
    // An escape has three octal digits at all times, so a digit after it is not drawn in: a
    // newline followed by '5' is written as \0125. It counts as four characters toward the width.
    bool esc = c < 32 || c > 126 || c == '\\' || c == '"';
    int w = esc ? 4 : 1;
    // Starts a new directive before the text would pass 60 characters; testing the whole width of
    // the next item keeps an escape from being split.
    if (width + w > 60) {
      std::fputs("\"\n\t.ascii\t\"", f);
      width = 0;
    }
    if (esc) std::fprintf(f, "\\%03o", c);
    else std::fputc((int)c, f);
    width += w;
  }
  std::fputs("\"\n", f);
}

void Emit_Space(int loc, int n) {
  loc_comment(loc);
  std::fprintf(out(), "\t%s %1d\n", ".space", n);
}

void Emit_Size(int size, const char *name) {
  if (size != 0) std::fprintf(out(), "\t.size\t%s,%d\t\n", name, size);
}

void Emit_Type_Object(const char *name) {
  std::fprintf(out(), "\t%s\t%s,%s\t\n", ".type", name, "@object");
}

void Emit_Weak(const char *name) { std::fprintf(out(), "\t.weak\t%s\n", name); }

// Unlike Emit_Weak, marks both the plain symbol and its form with a leading dot, so the two
// symbols of a routine have the same binding.
void Emit_Weak_Function(const char *name) {
  std::fprintf(out(), "\t.weak\t%s\n", name);
  std::fprintf(out(), "\t.weak\t.%s\n", name);
}

void Emit_Data_Align(int alignment, int size) {
  const bool verbose = Query_Trace_Flag(-6, 121) != 0;
  if (verbose)
    std::fprintf(out(), "# Alignment based on an __alignof() == %d and sizeof() = %d\n",
                 alignment, size);
  int overalign = ctrl_num(CTRL_overalign);
  // An alignment of -1 asks for one chosen from the size, even when neither the trace flag nor the
  // control is on.
  if (Query_Trace_Flag(-6, 118) || overalign != 0 || alignment == -1) {
    if (alignment == -1) alignment = 0;
    if (overalign == 2) {
      alignment = 16;
    } else if (alignment < size) {
      // Takes the largest power of two not above the size, up to 16: an object of 12 bytes with
      // alignment 4 gets 8.
      alignment = size >= 16 ? 16 : size >= 8 ? 8 : size >= 4 ? 4 : size >= 2 ? 2 : 1;
    }
  }
  if (alignment <= 0) {
    std::fputs("\t.align\t0\n", out());
    return;
  }
  // The directive takes the exponent, so 8 bytes are written as 3. Counting trailing zeros gives
  // that only for a power of two; 12 would come out as 2, an alignment of 4.
  std::fprintf(out(), "\t.align\t%d", std::countr_zero((unsigned)alignment));
  if (verbose) std::fprintf(out(), " # %d byte alignment", alignment);
  std::fputs("\n", out());
}
