// "template<> struct O<int>::A::B {...}" (before O<int> is made): the
// members of the specialized nested class, defined outside it, are
// ordinary definitions (strong symbols, as g++ gives them); they were
// weak, as members of classes made from the template are. O<char>::A::B
// is still the template's.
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
// CHECK-DAG: W ._ZN1OIiE1A1C1gEv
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
template <> struct O<int>::A::B {
  int f() { return 200; }
  int k();
  static int s;
};
int O<int>::A::B::k() { return 30; }
int O<int>::A::B::s = 40;
O<int> o;
int main() {
  O<int>::A::B b;
  O<char>::A::B c;
  printf("%d %d %d %d %d %d\n", b.f(), b.k(), O<int>::A::B::s, c.f(), o.a.g(), o.h());
  return 0;
}
