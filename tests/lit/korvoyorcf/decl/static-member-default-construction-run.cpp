// A static data member of class type defined without an initializer
// ("C C::c;") was never constructed: its default constructor did not run
// and its destructor was not registered (the object was a common symbol of
// zeros). It is now default-constructed and destroyed as a namespace-scope
// object is: a private constructor (reached from the member's class), an
// array of such objects, a member of a class template instance, and a
// class with only a destructor. Output equals the g++ build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: diff %t.ref %t.out
// RUN: FileCheck %s < %t.out
// CHECK: ctor 1
// CHECK: main 1 7 3 5 5
// CHECK: dtor 5
// CHECK: D 9
// CHECK: dtor 1
#include <stdio.h>
static int made;
struct C {
  int v;
  C() : v(++made) { printf("ctor %d\n", v); }
  ~C() { printf("dtor %d\n", v); }
  static C c;
  static C arr[3];
};
C C::c;
C C::arr[3];
struct P {
  int v;
  static P p;

 private:
  P() : v(7) {}
};
P P::p;
template <class T> struct A { static C m; };
template <class T> C A<T>::m;
struct D {
  int v;
  ~D() { printf("D %d\n", v); }
  static D d;
};
D D::d;
int main() {
  printf("main %d %d %d %d %d\n", C::c.v, P::p.v, C::arr[1].v, C::arr[2].v + 1, A<int>::m.v);
  D::d.v = 9;
  return 0;
}
