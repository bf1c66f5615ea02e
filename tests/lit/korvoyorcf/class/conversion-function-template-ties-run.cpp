// A conversion function and a conversion template's instance that convert
// equally well: the function wins (for a class target, in copy-, direct-
// and argument initialization, and for a scalar target). The implied
// object argument is compared first: a non-const function beats a const
// template on a non-const object even where the template's result needs no
// further conversion; a const object has only the template. A function
// yielding an lvalue of the class binds a reference to that object, const
// or not, rather than to a copy. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct P { int a; };
struct Q {
  int v;
  operator P() const { P p; p.a = v; return p; }
  template <class T> operator T() const { T t; t.a = -v; return t; }
};
struct S {
  int v;
  operator int() const { return v; }
  template <class T> operator T() const { return (T)(v * 100); }
};
struct C {
  int v;
  operator long() { return v; }
  template <class T> operator T() const { return (T)(v * 100); }
};
// Non-const function against const template, with a class target.
struct M {
  int v;
  operator P() { P p; p.a = v; return p; }
  template <class T> operator T() const { T t; t.a = v * 1000; return t; }
};
struct R {
  P stored;
  operator P&() { return stored; }
  template <class T> operator T() const { T t; t.a = -1; return t; }
};
P take(P p) { return p; }
long take_long(long x) { return x; }

int main() {
  Q q = { 7 };
  P p = q;
  P p2(q);
  printf("%d %d %d\n", p.a, p2.a, take(q).a);
  S s = { 3 };
  int i = s;
  long l = s;
  printf("%d %ld %ld\n", i, l, take_long(s));
  C c = { 2 };
  long m = c;
  int k = c;
  const C cc = c;
  long n = cc;
  printf("%ld %d %ld\n", m, k, n);
  M mm = { 4 };
  const M cm = mm;
  P from_m = mm, from_cm = cm;
  printf("%d %d\n", from_m.a, from_cm.a);
  R r;
  r.stored.a = 5;
  P& ref = r;
  ref.a = 6;
  const P& cref = r;
  r.stored.a = 8;
  const R cr = r;
  P from_cr = cr;
  printf("%d %d %d\n", ref.a, cref.a, from_cr.a);
  return 0;
}
