// "template<> struct O<int>::A::B {...}" after O<int> (and O<int>::A) were
// made: B itself was not needed yet, so the specialization is B's
// definition for O<int> (its members, a static data member and a function
// defined outside); O<char>::A::B is still the template's. Before, error
// 248 (already defined) as the class nested in the member class was made
// with the instance.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// CHECK-DAG: T ._ZN1OIiE1A1B1kEv
// CHECK-DAG: D _ZN1OIiE1A1B1sE
// CHECK-DAG: W ._ZN1OIcE1A1B1fEv
extern "C" int printf(const char*, ...);
template <class T> struct O {
  struct A {
    struct B { int f() { return sizeof(T); } };
    struct C { T t; int g() { return t + 1; } };
    C c;
    int g() { return c.g(); }
  };
  A a;
  int h() { return a.g() + 6; }
};
O<int> o;
O<int>::A oa;
template <> struct O<int>::A::B {
  int f() { return 200; }
  int k();
  static int s;
};
int O<int>::A::B::k() { return 30; }
int O<int>::A::B::s = 40;
int main() {
  O<int>::A::B b;
  O<char>::A::B c;
  printf("%d %d %d %d %d %d\n", b.f(), b.k(), O<int>::A::B::s, c.f(), oa.g(), o.h());
  return 0;
}
