// A reference to a non-class type initialized from a class object whose
// conversion function returns an lvalue reference binds to the object that
// function designates. WRONG CODE before: "const int& r = h;" bound a copy
// (later changes to h were not seen), and "int& r = h;" or passing h for an
// "int&" parameter was refused (463). A conversion by value still binds a
// temporary. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct H1 { int val; operator int&() { return val; } };
struct H2 {
  int val;
  operator int&() { return val; }
  operator const int&() const { return val; }
};
struct ByValue { int val; operator int() const { return val * 2; } };
struct D { double d; operator double&() { return d; } };
int touch(int& r) { r += 1; return r; }
int look(const int& r) { return r; }
int main() {
  H1 a{1};
  H2 b{10};
  const H2 cb{20};
  int& ra = a;
  ra = 5;
  const int& rb = b;
  b.val = 11;
  const int& rcb = cb;
  int t1 = touch(a), t2 = touch(b);
  ByValue bv{3};
  const int& rv = bv;
  bv.val = 100;
  D d{1.5};
  double& rd = d;
  rd *= 2;
  const double& cd = d;
  d.d = 9.25;
  printf("%d %d %d %d %d %d %d %d %g %g\n", a.val, ra, rb, rcb, t1, t2, look(b), rv, d.d, cd);
  return 0;
}
