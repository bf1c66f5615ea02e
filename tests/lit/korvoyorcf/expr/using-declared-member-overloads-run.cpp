// A member function a using-declaration brings into a derived class takes
// the object as a member of the derived class in overload resolution:
// "e.f(1)" picks B::f(int) over E::f(double) (was ambiguous, 309), through
// ".", "->", const objects and the implicit this. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct B { int f(int x) { return x; } int g(int) const { return 1; } int h() { return 50; } };
struct E : B {
  using B::f; using B::g; using B::h;
  int f(double) { return 8; }
  int g(long) const { return 2; }
  int h() const { return 60; }
  int inner() { return f(1) * 100 + g(1) * 10 + h(); }
};
int main() {
  E e; const E ce{};
  E* p = &e;
  printf("%d %d %d %d %d %d\n", e.f(1), p->f(2), e.g(1), ce.g(1), e.inner(), ce.h());
  return 0;
}
