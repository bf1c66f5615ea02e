// Member designators in C++ (a GNU extension g++ takes in C++11, in
// declaration order): at namespace scope and in blocks, nested braced
// levels, an anonymous union's member within its own braces, and members a
// designator passes over, which get their default constructor as a member
// left out at the end does (in declaration order, before the designated
// one). Before, each stopped with "C++ member designators is not available
// yet". The values are g++'s. The errors: a name that is no non-static data
// member, an anonymous union's member named from outside its braces, a
// passed-over member without a default constructor (once, the rest of the
// list dropped) or of reference type.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DERRORS %s > %t/err.out 2>&1
// RUN: FileCheck %s --implicit-check-not='): error' --implicit-check-not='not available' < %t/err.out
#include <stdio.h>
struct In { int x, y; };
struct S { int a; In in; int arr[3]; double d; };
struct U { int k; union { int u1; float u2; }; int tail; };
int order;
struct C {
  int v, seq;
  C() : v(7), seq(++order) {}
  C(int n) : v(n), seq(++order) {}
};
struct W { int a; C c; int b; C last; };
S s = { .a = 1, .in = { .x = 0, .y = 5 }, .arr = { 0, 4 }, .d = 2.5 };
S t = { .a = 2, .in = { 3 }, .d = 1.0 };
U u = { .k = 1, { .u1 = 9 }, .tail = 3 };
W gw = { .a = 1, .b = 2 };
int main() {
  printf("%d %d %d %d %g\n", s.a, s.in.x, s.in.y, s.arr[1], s.d);
  printf("%d %d %g %d %d %d\n", t.a, t.in.x, t.d, u.k, u.u1, u.tail);
  printf("%d %d %d %d %d %d\n", gw.a, gw.c.v, gw.c.seq, gw.b, gw.last.v, gw.last.seq);
  int n = 4;
  W w = { .a = n, .b = n + 1, .last = C(n * 10) };
  printf("%d %d %d %d %d %d\n", w.a, w.c.v, w.c.seq, w.b, w.last.v, w.last.seq);
  W arr[2] = { { .b = 8 }, { .a = 9 } };
  printf("%d %d %d %d %d\n", arr[0].a, arr[0].c.v, arr[0].b, arr[1].a, arr[1].last.v);
  S l = { .in = { 8, 9 }, .arr = { 1, 2, 3 } };
  printf("%d %d %d %d\n", l.a, l.in.y, l.arr[2], (int)l.d);
  return 0;
}
#ifdef ERRORS
struct M { int a; static int s; int f(); int b; };
// CHECK: ([[@LINE+1]],9): error 137: class "M" has no field "nosuch"
M m1 = { .nosuch = 1 };
// CHECK: ([[@LINE+1]],9): error 1592: "s" is not a field name
M m2 = { .s = 1 };
// CHECK: ([[@LINE+1]],9): error 1592: "f" is not a field name
M m3 = { .f = 1 };
// CHECK: ([[@LINE+1]],10): error 2517: a designator for an anonymous union member can only appear within braces corresponding to that anonymous union
U bad = { .u1 = 3 };
struct D { D(int); };
struct X { int a; D d; int b; };
// CHECK: ([[@LINE+1]],6): error 292: no default constructor exists for class "D"
X x = { .a = 1, .b = 2 };
struct R { int a; int& r; int b; };
// CHECK: ([[@LINE+1]],4): error 370: variable "r" has an uninitialized const or reference member
R r = { .a = 1, .b = 2 };
#endif
