// As GNU C++ 4.7 and later accept it, a complex object initialized by a
// braced pair gets the pair as its real and imaginary parts (also from
// values known only at run time, as a member of an aggregate, as a
// function argument and as the right operand of an assignment); the
// output is compared with the GNU build of the same source.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xgnuversion=470 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
#include <stdio.h>

double _Complex global = {1.0, 2.0};
struct Holder {
  int tag;
  float _Complex value;
} holder = {7, {-1.5f, 0.25f}};
static double twice(double x) { return x + x; }
static double _Complex square(double _Complex z) { return z * z; }

int main() {
  double _Complex local = {3.0, twice(2.0)};
  static long double _Complex kept = {5.0L, -6.0L};
  // CHECK: 1 2 / 3 4 / 7 -1.5 0.25 / 5 -6
  printf("%g %g / %g %g / %d %g %g / %g %g\n", __real__ global, __imag__ global, __real__ local, __imag__ local,
         holder.tag, (double)__real__ holder.value, (double)__imag__ holder.value, (double)__real__ kept,
         (double)__imag__ kept);
  double _Complex assigned;
  assigned = {0.5, twice(-1.0)};
  double _Complex squared = square({1.0, 2.0});
  // CHECK-NEXT: 0.5 -2 / -3 4
  printf("%g %g / %g %g\n", __real__ assigned, __imag__ assigned, __real__ squared, __imag__ squared);
  return 0;
}
