// Results of calls returning int, unsigned, char, short and an enum come
// back extended to the whole register, so their conversions to long long
// and unsigned long long are copies at -O2. The values (each type's
// limits, -1, 0x80000000, 0xffffffff) are widened at once, stored, summed,
// compared, shifted right, kept across other calls, merged at joins,
// carried round loops and held in more registers than the calls keep
// (spilled and reloaded: an unsigned word must come back with its upper
// half clear). The callees are in another unit, built as the program is.
// Diffed with the reference build at -O2 and -O3.
// UNIT: Inputs/word-call-results-callees.c
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
#include <stdio.h>

int w_int(long long);
unsigned w_uint(long long);
signed char w_char(long long);
unsigned char w_uchar(long long);
short w_short(long long);
unsigned short w_ushort(long long);
enum w_kind { W_LOW = -3, W_HIGH = 0x7fffffff };
enum w_kind w_enum(long long);
long long w_keep(long long);

static const long long values[] = {0, 1, -1, 127, 128, -128, -129, 255, 256, 32767, 32768, -32768, -32769, 65535,
                                   65536, 0x7fffffffLL, 0x80000000LL, -0x80000000LL, -0x80000001LL, 0xffffffffLL,
                                   0x100000000LL, 0x123456789abcLL, -0x123456789abcLL};
#define COUNT (int)(sizeof values / sizeof values[0])

long long stored[8];
unsigned long long ustored[8];
int (*int_callee)(long long) = w_int;
unsigned (*uint_callee)(long long) = w_uint;

__attribute__((noinline)) long long widen_int(long long v) { return w_int(v); }
__attribute__((noinline)) unsigned long long widen_uint(long long v) { return w_uint(v); }
__attribute__((noinline)) long long widen_uint_signed(long long v) { return w_uint(v); }
__attribute__((noinline)) long long widen_char(long long v) { return w_char(v); }
__attribute__((noinline)) unsigned long long widen_uchar(long long v) { return w_uchar(v); }
__attribute__((noinline)) long long widen_short(long long v) { return w_short(v); }
__attribute__((noinline)) long long widen_ushort(long long v) { return w_ushort(v); }
__attribute__((noinline)) long long widen_enum(long long v) { return w_enum(v); }
__attribute__((noinline)) unsigned long long int_to_unsigned_wide(long long v) { return (unsigned long long)w_int(v); }
__attribute__((noinline)) long long through_pointer(long long v) { return int_callee(v) + (long long)uint_callee(v); }

__attribute__((noinline)) void store_all(long long v) {
  stored[0] = w_int(v);
  stored[1] = w_char(v);
  stored[2] = w_short(v);
  stored[3] = w_enum(v);
  ustored[0] = w_uint(v);
  ustored[1] = w_uchar(v);
  ustored[2] = w_ushort(v);
  ustored[3] = (unsigned)w_int(v);
}

// Widened values kept across later calls, and the sum of all.
__attribute__((noinline)) long long across(long long v) {
  long long a = w_int(v);
  unsigned long long b = w_uint(v);
  long long c = w_char(v);
  long long d = w_short(v + 1);
  long long e = w_keep(a);
  return a + (long long)b + c + d + e + (long long)(b >> 31) + (a >> 40);
}

// More live widened results than callee-saved registers.
__attribute__((noinline)) unsigned long long pressure(long long v) {
  unsigned long long u0 = w_uint(v), u1 = w_uint(v + 1), u2 = w_uint(v - 1), u3 = w_uint(v ^ 0xffffffffLL);
  unsigned long long u4 = w_uint(v * 3), u5 = w_uint(v + 0x80000000LL), u6 = w_uint(-v), u7 = w_uint(v << 1);
  long long s0 = w_int(v), s1 = w_int(v + 1), s2 = w_int(v - 1), s3 = w_int(v ^ 0xffffffffLL);
  long long s4 = w_int(v * 3), s5 = w_int(v + 0x80000000LL), s6 = w_int(-v), s7 = w_int(v << 1);
  unsigned long long u8 = w_uint(v + 7), u9 = w_uint(v + 9), u10 = w_uint(v + 11), u11 = w_uint(v + 13);
  long long s8 = w_int(v + 7), s9 = w_int(v + 9), s10 = w_int(v + 11), s11 = w_int(v + 13);
  unsigned long long k = (unsigned long long)w_keep(v);
  return (u0 ^ (u1 << 1) ^ (u2 << 2) ^ (u3 << 3) ^ (u4 << 4) ^ (u5 << 5) ^ (u6 << 6) ^ (u7 << 7) ^ (u8 << 8) ^
          (u9 << 9) ^ (u10 << 10) ^ (u11 << 11)) +
         (unsigned long long)(s0 + 3 * s1 + 5 * s2 + 7 * s3 + 11 * s4 + 13 * s5 + 17 * s6 + 19 * s7 + 23 * s8 +
                              29 * s9 + 31 * s10 + 37 * s11) +
         k;
}

// The same with the results kept as words and widened at the end.
__attribute__((noinline)) unsigned long long pressure_words(long long v) {
  unsigned u0 = w_uint(v), u1 = w_uint(v + 1), u2 = w_uint(v - 1), u3 = w_uint(v ^ 0xffffffffLL);
  unsigned u4 = w_uint(v * 3), u5 = w_uint(v + 0x80000000LL), u6 = w_uint(-v), u7 = w_uint(v << 1);
  int s0 = w_int(v), s1 = w_int(v + 1), s2 = w_int(v - 1), s3 = w_int(v ^ 0xffffffffLL);
  int s4 = w_int(v * 3), s5 = w_int(v + 0x80000000LL), s6 = w_int(-v), s7 = w_int(v << 1);
  unsigned u8 = w_uint(v + 7), u9 = w_uint(v + 9), u10 = w_uint(v + 11), u11 = w_uint(v + 13);
  int s8 = w_int(v + 7), s9 = w_int(v + 9), s10 = w_int(v + 11), s11 = w_int(v + 13);
  unsigned long long k = (unsigned long long)w_keep(v);
  return ((unsigned long long)u0 ^ ((unsigned long long)u1 << 1) ^ ((unsigned long long)u2 << 2) ^
          ((unsigned long long)u3 << 3) ^ ((unsigned long long)u4 << 4) ^ ((unsigned long long)u5 << 5) ^
          ((unsigned long long)u6 << 6) ^ ((unsigned long long)u7 << 7) ^ ((unsigned long long)u8 << 8) ^
          ((unsigned long long)u9 << 9) ^ ((unsigned long long)u10 << 10) ^ ((unsigned long long)u11 << 11)) +
         (unsigned long long)((long long)s0 + 3LL * s1 + 5LL * s2 + 7LL * s3 + 11LL * s4 + 13LL * s5 + 17LL * s6 +
                              19LL * s7 + 23LL * s8 + 29LL * s9 + 31LL * s10 + 37LL * s11) +
         k;
}

// A join of two results, one widened in each arm, and a loop summing.
__attribute__((noinline)) long long joined(long long v, int which) {
  long long r;
  if (which) r = w_int(v);
  else r = w_uint(v);
  return r;
}

__attribute__((noinline)) long long looped(int n) {
  long long total = 0;
  unsigned long long utotal = 0;
  for (int i = 0; i < n; ++i) {
    total += w_int(values[i]);
    utotal += w_uint(values[i]);
    if ((long long)w_uint(values[i]) > 0x7fffffffLL) total -= 1;
    if (w_int(values[i]) < 0LL) total += 2;
  }
  return total ^ (long long)utotal;
}

int main(void) {
  for (int i = 0; i < COUNT; ++i) {
    const long long v = values[i];
    printf("%d: %lld %llu %lld %lld %llu %lld %lld %lld %llu %lld\n", i, widen_int(v), widen_uint(v),
           widen_uint_signed(v), widen_char(v), widen_uchar(v), widen_short(v), widen_ushort(v), widen_enum(v),
           int_to_unsigned_wide(v), through_pointer(v));
    store_all(v);
    printf("  %lld %lld %lld %lld %llu %llu %llu %llu\n", stored[0], stored[1], stored[2], stored[3], ustored[0],
           ustored[1], ustored[2], ustored[3]);
    printf("  %lld %llu %llu %lld %lld\n", across(v), pressure(v), pressure_words(v), joined(v, i & 1),
           joined(v, !(i & 1)));
  }
  printf("%lld\n", looped(COUNT));
  return 0;
}
