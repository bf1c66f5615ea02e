// A base's member function a using-declaration brings into a class competes
// in overload resolution as the class's own (its object parameter is the
// class's, so the arguments decide: u.f(1) was "more than one instance"
// against the class's f(double)); one the class declares with the same
// parameters and qualifiers hides it; and the call takes the object's base
// part at its offset (it passed the whole object: the base's members were
// read from the wrong place). Through ".", "->", implicit "this", operators,
// a private base and a class template's base. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DERRORS %s 2>&1 | FileCheck %s
#include <stdio.h>
struct Pad {
  int pad[3];
};
struct B {
  int k;
  int f(int) { return 1 + k; }
  int f(char) const { return 2 + k; }
  int g(int) const { return 10 + k; }
  int g(long) { return 11 + k; }
  int h(int) { return 20 + k; }
  int h(char) const { return 22 + k; }
  int operator()(int) { return 30 + k; }
  int operator+(int) { return 40 + k; }
};
// B sits after Pad: the calls below reach it at a non-zero offset.
struct U : Pad, B {
  using B::f;
  using B::g;
  using B::h;
  using B::operator();
  using B::operator+;
  int f(double) { return 3; }
  int g(int) { return 12; }  // beside B::g(int) const: both stay
  int h(int) { return 21; }  // hides B::h(int)
  int operator()(double) { return 31; }
  int operator+(double) { return 41; }
};
// Private base: the using-declarations make its functions callable.
struct P : Pad, private B {
  using B::f;
  using B::k;
  int f(double) { return 5; }
  int inside() { return f(1) * 1000 + this->f(2.0); }  // implicit and explicit this
};
template <class T> struct TB {
  T k;
  T get(int) const { return k; }
};
template <class T> struct TU : Pad, TB<T> {
  using TB<T>::get;
  T get(double) const { return -1; }
};
struct V : U {
  using U::f;
  int f(long) { return 4; }
};
int main() {
  U u;
  u.k = 100;
  const U& cu = u;
  V v;
  v.k = 200;
  printf("%d %d %d\n", u.f(1), u.f(1.5), cu.f('c'));
  printf("%d %d %d\n", u.g(1), cu.g(1), u.g(1L));
  printf("%d %d\n", u.h(1), cu.h('c'));
  printf("%d %d %d %d\n", u(1), u(1.0), u + 1, u + 1.0);
  printf("%d %d %d\n", v.f(1), v.f(1L), v.f(1.0));
  P pr;
  pr.k = 300;
  printf("%d %d %d\n", pr.f(1), pr.f(1.0), pr.inside());
  TU<long> tu;
  tu.k = 400;
  printf("%ld %ld\n", tu.get(1), tu.get(1.0));
  U* p = &u;
  printf("%d %d\n", p->f(1), p->g(1));
#ifdef ERRORS
  // Conversions all: still ambiguous, as in g++ (f(char) const loses to
  // f(int) by its object).
  // CHECK: error: more than one instance of overloaded function "f" matches the argument list:
  // CHECK-NEXT: function "B::f(int)"
  // CHECK-NEXT: function "U::f(double)"
  // CHECK-NEXT: argument types are: (long)
  u.f(1L);
#endif
  return 0;
}
