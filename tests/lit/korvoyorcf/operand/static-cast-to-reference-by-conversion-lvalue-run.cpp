// static_cast to a reference to non-const binds the lvalue a conversion
// function returns ("operator int&()", to a class "operator B&()", an
// explicit one, a conversion template, the const member function on a const
// object, a plain function before a template); the stores go through to the
// object. It was refused as error 172. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// The neighbours g++ refuses too: no function yields such an lvalue (a
// value, a const lvalue, another type, none at all, a class value).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DERRORS %s 2>&1 | FileCheck %s --implicit-check-not='): error'
#include <stdio.h>
struct B { int b; };
#ifdef ERRORS
struct V { int v; operator int() { return v; } };
struct K { int v; operator const int&() { return v; } };
struct D { int v; operator short&() { return *(short*)&v; } };
struct U {};
struct P { B bb; operator const B&() { return bb; } };
struct Q { B bb; operator B() { return bb; } };
void f(V v, K k, D d, U u, P p, Q q) {
  // CHECK: ([[@LINE+1]],2): error 172: invalid type conversion
  static_cast<int&>(v) = 1;
  // CHECK: ([[@LINE+1]],2): error 172: invalid type conversion
  static_cast<int&>(k) = 1;
  // CHECK: ([[@LINE+1]],2): error 172: invalid type conversion
  static_cast<int&>(d) = 1;
  // CHECK: ([[@LINE+1]],2): error 172: invalid type conversion
  static_cast<int&>(u) = 1;
  // CHECK: ([[@LINE+1]],2): error 172: invalid type conversion
  static_cast<B&>(p).b = 1;
  // CHECK: ([[@LINE+1]],2): error 172: invalid type conversion
  static_cast<B&>(q).b = 1;
}
#endif
struct H {
  int v;
  B bb;
  operator int&() { return v; }
  operator B&() { return bb; }
};
struct C {
  int v;
  operator const int&() const { return v; }
  explicit operator long&() {
    static long l = 3;
    return l;
  }
};
template <class T> struct G {
  T v;
  template <class U> operator U&() { return *reinterpret_cast<U*>(&v); }
};
struct A {
  int v, w;
  operator int&() { return v; }
  operator int&() const { return const_cast<int&>(w); }
};
struct M {
  int a, b;
  operator int&() { return a; }
  template <class T> operator T&() { return *reinterpret_cast<T*>(&b); }
};
int main() {
  H h = { 1, { 2 } };
  static_cast<int&>(h) = 5;
  static_cast<B&>(h).b = 6;
  int& r = static_cast<int&>(h);
  r += 10;
  C c = { 7 };
  static_cast<long&>(c) += 4;
  const int& ci = static_cast<const int&>(c);
  c.v = 8;
  G<unsigned> g = { 0 };
  static_cast<unsigned&>(g) = 99;
  printf("%d %d %ld %d %u\n", h.v, h.bb.b, static_cast<long&>(c), ci, g.v);
  const A a = { 1, 2 };
  static_cast<int&>(a) = 20;
  M m = { 1, 2 };
  static_cast<int&>(m) = 30;
  printf("%d %d %d %d\n", a.v, a.w, m.a, m.b);
  return 0;
}
