// Block-scope statics holding member pointers that are not the member's own
// (converted to a derived class's, by static_cast, reinterpret_cast or a
// C-style cast, and back), arrays and aggregates of them, in a template and
// an inline function: their constants are kept in the routine's records, and
// were written unlowered ("initializer value cannot be written as static
// data") while the same constants at namespace scope worked. The values are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct A { int x, y; int f() { return x; } int g() { return y * 10; } virtual int v() { return 7; } };
struct P { int pad[3]; };
struct B : P, A { int z; int h() { return z; } };
struct Q { int u, v, w; };
struct S { int A::*m; int (A::*mf)(); };
int data() {
  static int A::*a = &A::y;
  static int B::*b = &A::y;
  static int B::*c = static_cast<int B::*>(&A::y);
  static int B::*d = reinterpret_cast<int B::*>(&A::y);
  static int B::*e = (int B::*)(&A::y);
  static int Q::*r = reinterpret_cast<int Q::*>(&A::y);
  static int A::*back = reinterpret_cast<int A::*>(r);
  static int A::*n = 0;
  static S s = { &A::x, &A::g };
  static int B::*arr[2] = { &A::x, &B::z };
  B o; o.x = 1; o.y = 2; o.z = 3;
  A &ar = o;
  Q q; q.u = 11; q.v = 12; q.w = 13;
  printf("%d %d %d %d %d %d %d %d\n", ar.*a, o.*b, o.*c, o.*d, o.*e, q.*r, ar.*back, n == 0);
  printf("%d %d %d %d\n", ar.*s.m, (ar.*s.mf)(), o.*arr[0], o.*arr[1]);
  return 0;
}
int funcs() {
  static int (A::*a)() = &A::g;
  static int (B::*b)() = &A::g;
  static int (B::*c)() = static_cast<int (B::*)()>(&A::f);
  static int (B::*d)() = reinterpret_cast<int (B::*)()>(&A::g);
  static int (B::*e)() = (int (B::*)())(&A::f);
  static int (B::*v)() = &A::v;
  static int (B::*h)() = &B::h;
  static int (A::*down)() = static_cast<int (A::*)()>(&B::h);
  static int (Q::*r)() = reinterpret_cast<int (Q::*)()>(&A::g);
  static int (A::*back)() = reinterpret_cast<int (A::*)()>(r);
  B o; o.x = 1; o.y = 2; o.z = 3;
  A &ar = o;
  printf("%d %d %d %d %d %d %d %d\n", (ar.*a)(), (o.*b)(), (o.*c)(), (o.*d)(), (o.*e)(), (o.*v)(), (o.*h)(), (ar.*back)());
  (void)down;
  return 0;
}
template <class T> int in_template() {
  static int T::*m = reinterpret_cast<int T::*>(&A::y);
  static int (T::*f)() = &A::g;
  T o; o.y = 4;
  return o.*m + (o.*f)();
}
inline int in_inline() {
  static int B::*m = &A::x;
  static int B::*list[] = { &A::y, 0, &B::z };
  B o; o.x = 5; o.y = 6; o.z = 7;
  return o.*m * 100 + o.*list[0] * 10 + (list[1] == 0) + o.*list[2];
}
int main() {
  data();
  funcs();
  printf("%d %d\n", in_template<B>(), in_inline());
  return 0;
}
