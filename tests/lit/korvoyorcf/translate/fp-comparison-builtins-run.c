// The GNU comparison builtins (__builtin_isgreater, isgreaterequal, isless,
// islessequal, islessgreater, isunordered: C's <math.h> macros and <cmath>'s
// std::isgreater and the rest are made of them) on every pair of zeros,
// finite values, infinities and NaNs, as double, as float and mixed, with
// operands that have side effects (evaluated once). They were calls of
// routines no library defines (in C++ with no message at all), so a
// program that used them did not link; they are the comparisons, false
// for a NaN operand, at every level and as C++.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O0.out
// RUN: diff %t.ref %t.O0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O2.out
// RUN: diff %t.ref %t.O2.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.cp.out
// RUN: diff %t.ref %t.cp.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -c %s -s %t.o
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck --check-prefix=SYMS %s
// SYMS-NOT: __builtin_
#include <stdio.h>
#include <string.h>
static double mk(unsigned long long bits) { double d; memcpy(&d, &bits, 8); return d; }
static int calls;
static double next(double v) { ++calls; return v; }
int main(void) {
  double ds[] = {0.0, -0.0, 1.0, -2.5, 1e308, 4.9e-324, mk(0x7ff0000000000000ULL), mk(0xfff0000000000000ULL),
                 mk(0x7ff8000000000000ULL), mk(0xfff8000000000001ULL)};
  const unsigned n = sizeof ds / sizeof ds[0];
  for (unsigned i = 0; i < n; ++i) {
    for (unsigned j = 0; j < n; ++j) {
      double a = ds[i], b = ds[j];
      float fa = (float)a, fb = (float)b;
      printf("%u %u: %d%d%d%d%d%d %d%d%d%d%d%d %d%d\n", i, j, __builtin_isgreater(a, b),
             __builtin_isgreaterequal(a, b), __builtin_isless(a, b), __builtin_islessequal(a, b),
             __builtin_islessgreater(a, b), __builtin_isunordered(a, b), __builtin_isgreater(fa, fb),
             __builtin_isgreaterequal(fa, fb), __builtin_isless(fa, fb), __builtin_islessequal(fa, fb),
             __builtin_islessgreater(fa, fb), __builtin_isunordered(fa, fb), __builtin_isless(fa, b),
             __builtin_isunordered(a, fb));
    }
  }
  int r = __builtin_islessgreater(next(1.0), next(2.0)) + __builtin_isunordered(next(3.0), next(ds[8]));
  printf("%d %d\n", r, calls);
  return 0;
}
