// A constexpr static data member of complex type ("static constexpr
// __complex__ double c = 1.5;", "= {2.0, 3.0}", "= both * 2.0", in a
// class template, "static constexpr auto a = g;") stopped with "constexpr static data members of this
// type is not available yet". It is initialized as a declaration of its
// type is; its value is read as a constant, so a member whose address is
// not taken needs no definition (a braced one was read from memory and
// the link failed), and one whose address is taken has it from its
// definition. The output is compared with the GNU build of the same
// source, at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xgnuversion=470 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xgnuversion=470 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
#include <stdio.h>

struct S {
  static constexpr __complex__ double real_only = 1.5;
  static constexpr __complex__ double both = {2.0, 3.0};
  static constexpr __complex__ float f = {4.0f, -5.0f};
  static constexpr __complex__ double folded = both * 2.0;
  static constexpr __complex__ double from_int = 7;
};
constexpr __complex__ double S::both;  // the address is taken below

constexpr __complex__ double g = {1.0, -1.0};
struct T { static constexpr auto a = g; static constexpr auto b = g * 3.0; };

template <int N> struct Holder { static constexpr __complex__ double value = {N, -N}; };

static void show(const char *what, __complex__ double z) { printf("%s %g %g\n", what, __real__ z, __imag__ z); }
static const __complex__ double *where(const __complex__ double *p) { return p; }

int main() {
  show("real_only", S::real_only);
  show("both", S::both);
  show("float", S::f);
  show("folded", S::folded);
  show("from int", S::from_int);
  show("through address", *where(&S::both));
  show("sum", S::both + S::real_only);
  show("template", Holder<9>::value);
  show("auto", T::a);
  show("auto product", T::b);
  constexpr double r = __real__ S::both;
  printf("%g\n", r);
  return 0;
}
