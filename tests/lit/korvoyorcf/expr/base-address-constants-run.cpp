// The address of a derived object converted to a base's for an object of
// static storage (namespace scope, a static local, constexpr, through a
// C-style cast to a private base, and a reference) points at the base part:
// the conversion was taken as done and the address kept the derived
// object's offset (0 where the base sits at 4). A base reached through a
// virtual base is converted at run time. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct P { int x; };
struct A { int y; };
struct C : P, A {};
struct Q : P, private A {};
struct V : P, virtual A {};
struct E : C {};
C c;
Q q;
V v;
E e;
A *to_base = &c;
A &bound = c;
A *hidden = (A*)&q;
A *virtual_base = &v;
A *two_steps = &e;
const A *qualified = &c;
constexpr A *constant = &c;
static_assert((void*)constant != (void*)&c, "the base part's address");
int offset(const void *base, const void *object) { return (int)((const char*)base - (const char*)object); }
int main() {
  static A *local = &c;
  printf("%d %d %d %d\n", offset(to_base, &c), offset(&bound, &c), offset(hidden, &q), offset(local, &c));
  printf("%d %d %d %d\n", offset(virtual_base, &v), offset(two_steps, &e), offset(qualified, &c),
         offset(constant, &c));
  c.y = 7;
  printf("%d %d %d\n", to_base->y, bound.y, local->y);
  return 0;
}
