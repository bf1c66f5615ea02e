// A braced list of one element of the type a reference refers to (or of a
// class derived from it) binds the element itself, as with no braces: it was
// taken as the initializer of a temporary, so "int &r{x};", "B &b{d};",
// "g({x})" for int& and a member "r{x}" were refused (463) and a const
// reference was bound to a copy. The identity of the objects bound and the
// overloads chosen are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct B { int v; };
struct D : B { int w; };
struct H { int &r; };
struct M { int &r; M(int &x) : r{x} {} };
int g(int &r) { return r; }
int over(int &) { return 1; }
int over(long) { return 2; }
int cref(const int &) { return 1; }
int cref(double) { return 2; }
int base(B &) { return 1; }
int base(...) { return 2; }
int rref(int &&) { return 1; }
int rref(const int &) { return 2; }
int main() {
  int x = 1;
  int &lr{x};
  lr = 5;
  const int &cr{x};
  x = 6;
  D d;
  d.v = 7;
  B &br{d};
  br.v = 8;
  const B &cb{d};
  d.v = 9;
  int &&rr{x + 1};
  int a[2] = {1, 2};
  int (&ar)[2]{a};
  ar[1] = 20;
  H h{x};
  h.r = 11;
  M m(x);
  m.r += 1;
  printf("%d %d %d %d %d %d %d %d\n", x, cr, d.v, cb.v, rr, a[1], g({lr}), &lr == &x);
  printf("%d %d %d\n", &br == (B *)&d, &cb == (B *)&d, &m.r == &x);
  printf("%d %d %d %d %d\n", over({x}), cref({x}), base({d}), rref({x}), rref({1}));
  return 0;
}
