// A lambda in a default argument of a function template (over its
// parameters, over none, converted to a function pointer), of a member of
// a class template (called twice, two instances, a member template, a
// static member, a nested class's member, a constructor) or of a plain
// class's member:
// each use of the default makes the closure of that instance's default,
// whose call operator the unit defines. Before, the object referred to an
// undefined "._ZNKUlvE_clEv" (or the run stopped). A member's closure is
// named in the parameter's scope ("_ZZN1SIiE1fEiiEd0_NKUlvE_clEv"), weak
// and shared by the units (one static counter); another function's is
// local to the unit, whose number g++ counts from 1 here (the template's
// own lambda takes 0): those names are not compared. The values and the
// weak names are g++'s.
// UNIT: Inputs/lambda-default-argument-unit.cpp
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/gxx.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/gxx.out %t/o2.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* W \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* W \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: powerpc64-linux-gnu-nm %t/ours.o > %t/ours.nm
// RUN: not grep ' U \._ZNK' %t/ours.nm
// RUN: FileCheck %s < %t/ours.nm
// CHECK-DAG: W ._ZZN1SIiE1fEiiEd0_NKUlvE_clEv
// CHECK-DAG: W ._ZZN1CIiEC4EiEd_NKUliE_clEi
extern "C" int printf(const char*, ...);
#include "Inputs/lambda-default-argument-templates.h"
int h(int n = [] { return 4; }()) { return n; }
int gv = f1<long>();
struct Q {
  int m = f1<unsigned short>();
  int in_member() { return f2<short>() + m; }
};
int other_unit();
int main() {
  printf("%d %d %d\n", f1<int>(), f1<char>(), f1<double>());
  printf("%d %d\n", f2<int>(), f2<char>());
  int a = f3<int>(2);
  int b = f3<int>(2);
  printf("%d %d %d\n", a, b, f3<long>(2));
  printf("%d %d\n", f4<int>(), f4<char>());
  printf("%d\n", N::f5<int>());
  S<int> s = {1};
  S<char> c = {2};
  printf("%d %d %d\n", s.f(), s.f(), c.f());
  printf("%d %d\n", s.h<int>(), c.h<double>());
  int x = S<int>::st();
  int y = S<int>::st();
  printf("%d %d %d\n", x, y, S<char>::st());
  S<double>::I i;
  printf("%d\n", i.g());
  P p;
  printf("%d %d %d %d\n", p.f(), h(), gv, p.v);
  C<int> ci;
  C<char> cc;
  printf("%d %d\n", ci.v, cc.v);
  Q q;
  printf("%d %d\n", q.in_member(), [] { return f1<short>(); }());
  int first = P::counted();
  printf("%d %d %d %d\n", first, other_unit(), S<int>::st(), P::counted());
  return 0;
}
