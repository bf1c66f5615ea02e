// Between two reference bindings of one rank the nearer base decides before
// the kinds of the references: a C prvalue (C derived from B from A) binds
// "const B&" before "A&&"; the rvalue reference won. Of one class the
// rvalue reference still wins, and an lvalue still takes the less
// qualified or nearer reference. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct A { int a; };
struct B : A { int b; };
struct C : B { };

int f(const B&) { return 1; }
int f(A&&) { return 2; }
int g(const A&) { return 1; }
int g(B&&) { return 2; }
int h(const B&) { return 1; }
int h(B&&) { return 2; }
int k(A&) { return 1; }
int k(const A&) { return 2; }
int m(B&) { return 1; }
int m(A&) { return 2; }

int main(void) {
  C c;
  A a;
  printf("%d %d %d %d\n", f(C()), f(static_cast<C&&>(c)), g(C()), h(C()));
  printf("%d %d\n", k(a), m(c));
  return 0;
}
