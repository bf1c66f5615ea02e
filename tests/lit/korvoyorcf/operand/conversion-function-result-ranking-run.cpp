// Two conversions through one conversion function to non-class types are
// ranked by the conversions of its result as standard conversions are:
// B* to void* (or to const A*) before B* to bool, B* to const A* before
// B* to const void*, C* to B* before C* to A*, B* to A* (bound to
// "A* const&") before B* to const A*; they were ambiguous. And a reference
// to a pointer ranks as the pointer: C* to "B* const&" before C* to A*
// (ambiguous too). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct A { int a; };
struct B : A { int b; };
struct C : B { };
struct ToB { operator B*() const { return 0; } };
struct ToC { operator C*() const { return 0; } };

int f(void*) { return 1; }
int f(bool) { return 2; }
int g(const A*) { return 1; }
int g(bool) { return 2; }
int h(const A*) { return 1; }
int h(const void*) { return 2; }
int k(A*) { return 1; }
int k(B*) { return 2; }
int m(const A*) { return 1; }
int m(A* const&) { return 2; }
int n(A*) { return 1; }
int n(B* const&) { return 2; }
int q(const A* const&) { return 1; }
int q(B*) { return 2; }

int main(void) {
  ToB tb;
  ToC tc;
  C c;
  C* p = &c;
  printf("through a conversion function: %d %d %d %d %d\n", f(tb), g(tb), h(tb), k(tc), m(tb));
  printf("references to pointers: %d %d %d %d\n", n(p), n((C*)p), q(p), n(tc));
  return 0;
}
