/* The runtime that csmith's generated programs include: the "safe" integer
   operations (an operation that would be undefined answers its first
   operand instead) and the checksum helpers.  Written for the tests; both
   the compiler under test and the reference compiler build the same text,
   so the programs' checksums must agree. */
#ifndef KTEST_CSMITH_H
#define KTEST_CSMITH_H
#include <float.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Generates the signed operations for T. Each test runs before the arithmetic and is itself
   arranged not to overflow: for int8_t, 100 + 50 is refused because 100 > 127 - 50, and 100 is
   returned. Division and remainder refuse zero and MIN by -1, whose quotient does not fit. Left
   shifts refuse negative values and lost bits: 3 << 6 fails since 127 >> 6 is 1. The limit of 32
   on shift counts applies to int64_t too. */
#define KS_SIGNED(T, MIN, MAX)                                                                            \
  static T safe_unary_minus_func_##T##_s(T si) { return si == (MIN) ? si : -si; }                         \
  static T safe_add_func_##T##_s_s(T a, T b) {                                                            \
    return ((a > 0 && b > 0 && a > (MAX) - b) || (a < 0 && b < 0 && a < (MIN) - b)) ? a : (T)(a + b);    \
  }                                                                                                       \
  static T safe_sub_func_##T##_s_s(T a, T b) {                                                            \
    return ((b > 0 && a < (MIN) + b) || (b < 0 && a > (MAX) + b)) ? a : (T)(a - b);                      \
  }                                                                                                       \
  static T safe_mul_func_##T##_s_s(T a, T b) {                                                            \
    return (((a > 0) && (b > 0) && (a > ((MAX) / b))) || ((a > 0) && (b <= 0) && (b < ((MIN) / a))) ||   \
            ((a <= 0) && (b > 0) && (a < ((MIN) / b))) || ((a <= 0) && (b <= 0) && (a != 0) && (b < ((MAX) / a)))) \
               ? a                                                                                        \
               : (T)(a * b);                                                                              \
  }                                                                                                       \
  static T safe_mod_func_##T##_s_s(T a, T b) { return (b == 0 || (a == (MIN) && b == -1)) ? a : (T)(a % b); } \
  static T safe_div_func_##T##_s_s(T a, T b) { return (b == 0 || (a == (MIN) && b == -1)) ? a : (T)(a / b); } \
  static T safe_lshift_func_##T##_s_s(T a, int r) {                                                       \
    return (a < 0 || r < 0 || r >= 32 || a > ((MAX) >> r)) ? a : (T)(a << r);                           \
  }                                                                                                       \
  static T safe_lshift_func_##T##_s_u(T a, unsigned r) {                                                  \
    return (a < 0 || r >= 32 || a > ((MAX) >> r)) ? a : (T)(a << r);                                     \
  }                                                                                                       \
  static T safe_rshift_func_##T##_s_s(T a, int r) { return (a < 0 || r < 0 || r >= 32) ? a : (T)(a >> r); } \
  static T safe_rshift_func_##T##_s_u(T a, unsigned r) { return (a < 0 || r >= 32) ? a : (T)(a >> r); }

/* Unsigned arithmetic wraps, so add, subtract and multiply need no test, only a cast back to T.
   The multiplication is widened because uint16_t operands would otherwise be promoted to int and
   could overflow it: 65535 * 65535 is 4294836225, cut to 1. A zero divisor or a shift count
   outside 0 to 31 returns a, for uint64_t as well. */
#define KS_UNSIGNED(T)                                                                                    \
  static T safe_unary_minus_func_##T##_u(T ui) { return (T)-ui; }                                        \
  static T safe_add_func_##T##_u_u(T a, T b) { return (T)(a + b); }                                      \
  static T safe_sub_func_##T##_u_u(T a, T b) { return (T)(a - b); }                                      \
  static T safe_mul_func_##T##_u_u(T a, T b) { return (T)((unsigned long long)a * b); }                  \
  static T safe_mod_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T)(a % b); }                         \
  static T safe_div_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T)(a / b); }                         \
  static T safe_lshift_func_##T##_u_s(T a, int r) { return (r < 0 || r >= 32) ? a : (T)(a << r); }       \
  static T safe_lshift_func_##T##_u_u(T a, unsigned r) { return r >= 32 ? a : (T)(a << r); }             \
  static T safe_rshift_func_##T##_u_s(T a, int r) { return (r < 0 || r >= 32) ? a : (T)(a >> r); }       \
  static T safe_rshift_func_##T##_u_u(T a, unsigned r) { return r >= 32 ? a : (T)(a >> r); }

/* The type name is pasted into each function name, as in safe_add_func_int8_t_s_s, so the argument
   must be a single identifier. */
KS_SIGNED(int8_t, INT8_MIN, INT8_MAX)
KS_SIGNED(int16_t, INT16_MIN, INT16_MAX)
KS_SIGNED(int32_t, INT32_MIN, INT32_MAX)
KS_SIGNED(int64_t, INT64_MIN, INT64_MAX)
KS_UNSIGNED(uint8_t)
KS_UNSIGNED(uint16_t)
KS_UNSIGNED(uint32_t)
KS_UNSIGNED(uint64_t)

/* --float programs: an operation that could overflow (or divide by a
   small number) yields its first operand, as csmith's own helpers do. */
static float safe_unary_minus_func_float_f(float a) { return -a; }
/* Both operands are halved before the trial sum, so the test cannot overflow itself; the limit is
   halved to match. Two operands of FLT_MAX give a trial sum of FLT_MAX, above half of it, and a is
   returned. */
static float safe_add_func_float_f_f(float a, float b) {
  return __builtin_fabsf((0.5f * a) + (0.5f * b)) > (0.5f * FLT_MAX) ? a : a + b;
}
/* Same halving as in the addition; here operands of opposite sign are the ones that can exceed the
   range. */
static float safe_sub_func_float_f_f(float a, float b) {
  return __builtin_fabsf((0.5f * a) - (0.5f * b)) > (0.5f * FLT_MAX) ? a : a - b;
}
/* The factors scale the trial product by 2^-128 in total, which keeps it finite for finite
   operands. For a = b = 2^100 it is 2^72 against a limit of about 1, so a is returned. */
static float safe_mul_func_float_f_f(float a, float b) {
  return __builtin_fabsf((0x1.0p-100f * a) * (0x1.0p-28f * b)) > (0x1.0p-100f * (0x1.0p-28f * FLT_MAX)) ? a
                                                                                                          : a * b;
}
/* Only a divisor below 1 in magnitude can enlarge the quotient, so others skip the test. Zero is
   checked before the trial division, which is scaled by 2^-149 on both sides of the comparison.
   With a = 2^100 and b = 2^-100 it yields 2^51 against about 2^-21, so a is returned. */
static float safe_div_func_float_f_f(float a, float b) {
  return (__builtin_fabsf(b) < 1.0f &&
          (b == 0.0f || __builtin_fabsf((0x1.0p-49f * a) / (0x1.0p100f * b)) > (0x1.0p-100f * (0x1.0p-49f * FLT_MAX))))
             ? a
             : a / b;
}

/* All zero until crc32_gentab has run, which must happen before the first byte is hashed. */
static uint32_t crc32_tab[256];
/* Running state shared by all the checksum helpers. It starts as all ones and is kept uninverted;
   the inversion is applied only to the values printed along the way. */
static uint32_t crc32_context = 0xFFFFFFFFUL;

/* Each entry is the effect of one byte value on the checksum, worked out bit by bit from the low
   end with the reflected CRC-32 polynomial. Entry 128 shifts down to 1 in seven steps, and the
   eighth leaves the polynomial itself. */
static void crc32_gentab(void) {
  uint32_t crc;
  int i, j;
  for (i = 0; i < 256; i++) {
    crc = (uint32_t)i;
    for (j = 8; j > 0; j--) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320UL : crc >> 1;
    crc32_tab[i] = crc;
  }
}

/* The low byte of the state, mixed with b, selects the table entry, and the other three bytes move
   down. */
static void crc32_byte(uint8_t b) { crc32_context = ((crc32_context >> 8) & 0x00FFFFFF) ^ crc32_tab[(crc32_context ^ b) & 0xFF]; }

/* Always feeds eight bytes, lowest first, so the result does not depend on the target's byte
   order. A negative argument arrives sign-extended: -1 feeds eight bytes of 0xFF. The name is used
   only when flag is set. */
static void transparent_crc(uint64_t val, char *vname, int flag) {
  int i;
  for (i = 0; i < 8; ++i) crc32_byte((uint8_t)(val >> (8 * i)));
  if (flag) printf("...checksum after hashing %s : %X\n", vname, crc32_context ^ 0xFFFFFFFFU);
}

/* The programs pass the address of any object, qualified or not (a
   float's too). */
static void transparent_crc_bytes(const volatile void *object, int nbytes, char *vname, int flag) {
  /* Any object may be read through unsigned char. The bytes are taken in memory order, so
     multi-byte objects hash differently on targets of different byte order, unlike in
     transparent_crc. */
  const unsigned char *ptr = (const unsigned char *)object;
  int i;
  for (i = 0; i < nbytes; i++) crc32_byte(ptr[i]);
  if (flag) printf("...checksum after hashing %s : %X\n", vname, crc32_context ^ 0xFFFFFFFFU);
}

/* Does no setup, so the table still has to be built by a separate call to crc32_gentab. */
static void platform_main_begin(void) {}
/* Prints crc just as passed, whatever flag says; inverting crc32_context first is up to the
   caller. */
static void platform_main_end(uint32_t crc, int flag) {
  (void)flag;
  printf("checksum = %X\n", crc);
}
#endif
