// An explicit constructor template converts nothing implicitly: it is no
// candidate when an argument, a return value or "T x = y;" is converted,
// so it makes no call ambiguous and leaves a converting constructor to
// be chosen; direct-initialization and functional casts still use it.
// The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct A {
  int v;
  template <class T> explicit A(T) : v(100) {}
};
struct B {
  int v;
  B(int x) : v(x + 1) {}
};
int pick(A a) { return a.v; }
int pick(B b) { return b.v; }
// A converting constructor beside an explicit template that fits better.
struct C {
  int v;
  C(long x) : v((int)x) {}
  template <class T> explicit C(T) : v(-1) {}
};
int take(C c) { return c.v; }
C make(short s) { return s; }

int main() {
  A a(2);
  A b = A(3);
  A d{ 4 };
  C c = 5;
  printf("%d %d %d %d\n", pick(5), a.v, b.v, d.v);
  printf("%d %d %d %d\n", take(7), make(8).v, c.v, C(9).v);
  return 0;
}
