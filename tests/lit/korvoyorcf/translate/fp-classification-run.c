// The GNU classification builtins (__builtin_isnan, __builtin_isinf,
// __builtin_isfinite, __builtin_isnormal, __builtin_signbit,
// __builtin_fpclassify and C's __builtin_isinf_sign: the C library's
// macros and <cmath>'s std::isnan and the rest are made of them) on zeros, normal and subnormal values,
// infinities and NaNs of either sign, as double and as float (a float's
// class is its own, not its promoted double's; an explicit conversion is
// kept). They were calls of
// routines no library defines, so a program that used them did not link;
// they are answered from the value's bits, at every level and as C++.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O0.out
// RUN: diff %t.ref %t.O0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O2.out
// RUN: diff %t.ref %t.O2.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.cp.out
// RUN: diff %t.ref %t.cp.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -c %s -s %t.o
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck --check-prefix=SYMS %s
// SYMS-NOT: __builtin_
#include <stdio.h>
#include <string.h>
static double mk(unsigned long long bits) { double d; memcpy(&d, &bits, 8); return d; }
static float mkf(unsigned bits) { float f; memcpy(&f, &bits, 4); return f; }
int main(void) {
  double ds[] = {0.0, -0.0, 1.0, -2.5, 1e308, 4.9e-324, 2.2250738585072014e-308, 2.225073858507201e-308,
                 mk(0x7ff0000000000000ULL), mk(0xfff0000000000000ULL), mk(0x7ff8000000000000ULL),
                 mk(0xfff8000000000001ULL), mk(0x7ff0000000000001ULL), mk(0x000fffffffffffffULL)};
  float fs[] = {0.0f, -0.0f, 1.5f, -3.0e38f, 1.0e-40f, 1.17549435e-38f, mkf(0x7f800000u), mkf(0xff800000u),
                mkf(0x7fc00000u), mkf(0xffc00001u), mkf(0x007fffffu)};
  for (unsigned i = 0; i < sizeof ds / sizeof ds[0]; ++i) {
    volatile double x = ds[i];
    printf("d%u: %d %d %d %d %d %d\n", i, __builtin_isnan(x), __builtin_isinf(x), __builtin_isfinite(x),
           __builtin_isnormal(x), __builtin_signbit(x) != 0, __builtin_fpclassify(10, 20, 30, 40, 50, x));
  }
  for (unsigned i = 0; i < sizeof fs / sizeof fs[0]; ++i) {
    volatile float x = fs[i];
    printf("f%u: %d %d %d %d %d %d\n", i, __builtin_isnan(x), __builtin_isinf(x), __builtin_isfinite(x),
           __builtin_isnormal(x), __builtin_signbit(x) != 0, __builtin_fpclassify(10, 20, 30, 40, 50, x));
  }
  /* The C library's isinf: the sign of an infinity (C alone has it). */
  for (unsigned i = 7; i < 12; ++i) {
    volatile double x = ds[i];
#ifndef __cplusplus
    printf("sign%u: %d %d\n", i, __builtin_isinf_sign(x), __builtin_isinf_sign((float)x));
#else
    int s = __builtin_isinf(x) ? (__builtin_signbit(x) ? -1 : 1) : 0;
    printf("sign%u: %d %d\n", i, s, s);
#endif
  }
  /* Constant operands fold in the front end. */
  printf("c: %d %d %d\n", __builtin_isnan(0.0), __builtin_isinf(1e300 * 1e300), __builtin_isfinite(1.0f));
  /* An explicit conversion belongs to the operand: a subnormal float made
     a double is normal, a double made a subnormal float is not; a float
     constant is classed as a float. */
  volatile float sub = 1e-40f;
  volatile double dsub = 1e-40;
  float copy = sub;
  printf("cast: %d %d %d %d %d %d\n", __builtin_isnormal((double)sub), __builtin_isnormal((double)copy),
         __builtin_isnormal((float)dsub), __builtin_isnormal((double)(float)dsub),
         __builtin_fpclassify(10, 20, 30, 40, 50, (double)sub), __builtin_fpclassify(10, 20, 30, 40, 50, (float)dsub));
  printf("cast c: %d %d %d %d\n", __builtin_isnormal(1e-40f), __builtin_isnormal((double)1e-40f),
         __builtin_isnormal((float)1e-40), __builtin_fpclassify(10, 20, 30, 40, 50, (float)1e-40));
  printf("cast inf: %d %d\n", __builtin_isinf((float)1e300 * 0.5f), __builtin_signbit((float)-1e-50) != 0);
  return 0;
}
