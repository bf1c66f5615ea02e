// A constructor inherited with "using B::B;" is one constructor with all
// the base's parameters and their defaults ("CI1"/"CI2" and the base's
// parameter types, as g++ names and makes them): a call that leaves
// arguments out passes the defaults. The class's own constructor with the
// same parameters for the arguments beats the inherited one (its implicit
// default constructor too). Each unit made one inherited constructor per
// number of arguments before, named as no base constructor is. The names
// and the output are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++17 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _ZN1WCI11VEii
// CHECK: _ZN1WCI21VEii
// CHECK: _ZN3DerCI14BaseEii
// CHECK: _ZN3DerCI24BaseEii
// CHECK: _ZN3OwnC1Ei
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo "exit $?"' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++17 -static %s -o %t/gxx && sh -c 'qemu-ppc %t/gxx; echo "exit $?"' > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
static int next_id() { static int n; return ++n; }
struct Base {
  int a, b, id;
  Base(int x, int y = 2, int z = next_id()) : a(x), b(y), id(z) {}
};
struct Der : Base { using Base::Base; int c = 7; };
struct V {
  int v;
  V(int x = 5, int y = 6) : v(x * 10 + y) {}
};
struct W : V { using V::V; };
struct Own : Base {
  using Base::Base;
  Own(int x) : Base(x + 100, 0, 0) {}
};
int main() {
  Der d1(1), d2(3, 4), d3(5, 6, 70);
  W w0, w1(1), w2(1, 2);
  Own o1(1), o2(1, 2);
  printf("%d %d %d %d\n", d1.a, d1.b, d1.c, d1.id);
  printf("%d %d %d %d\n", d2.a, d2.b, d2.c, d2.id);
  printf("%d %d %d %d\n", d3.a, d3.b, d3.c, d3.id);
  printf("%d %d %d\n", w0.v, w1.v, w2.v);
  printf("%d %d %d / %d %d %d\n", o1.a, o1.b, o1.id, o2.a, o2.b, o2.id);
  return 0;
}
