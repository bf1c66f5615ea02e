// Constant arithmetic on a complex value written in braces ("{re, im}",
// an aggregate of its two parts): the folder read such a value as (0, 0),
// so "z * 2.0" was 0, "z + 1.0" was 1 and "__real__ (z + 0.5)" 0.5, and a
// braced complex float converted to complex double was zero. The output is
// compared with the GNU build of the same source, at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xgnuversion=470 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xgnuversion=470 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
#include <stdio.h>

constexpr __complex__ double z = {2.0, 3.0};
constexpr __complex__ double doubled = z * 2.0;
constexpr __complex__ double shifted = z + 1.0;
constexpr __complex__ double product = z * z;
constexpr double real_of_sum = __real__ (z + 0.5);
constexpr double imag_of_product = __imag__ (z * 2.0);
constexpr __complex__ float f = {4.0f, -5.0f};
constexpr __complex__ double widened = f;
constexpr double real_of_f = (double)__real__ (f + 0.0f);
constexpr bool same = z == z;
constexpr bool differs = z != shifted;

static void show(const char *what, __complex__ double c) { printf("%s %g %g\n", what, __real__ c, __imag__ c); }

int main() {
  show("doubled", doubled);
  show("shifted", shifted);
  show("product", product);
  printf("real_of_sum %g\nimag_of_product %g\n", real_of_sum, imag_of_product);
  show("widened", widened);
  printf("real_of_f %g\nsame %d differs %d\n", real_of_f, same, differs);
  return 0;
}
