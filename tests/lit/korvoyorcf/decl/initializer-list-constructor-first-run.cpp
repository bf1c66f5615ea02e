// List-initialization of a class chooses among its initializer-list
// constructors first, with the whole list as the one argument; only when
// none fits do all constructors take the elements. "C a{9}" called C(int)
// (wrong code): direct and copy list-initialization, new, a braced
// argument, a constructor template, a default after the list, a list whose
// elements do not convert (the second phase). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <initializer_list>
struct C {
  int v;
  C(int x) : v(x) {}
  C(std::initializer_list<int> l) : v((int)l.size() * 100) {}
};
struct D {
  int v;
  D(int x, int y) : v(x + y) {}
  D(std::initializer_list<int> l, int extra = 5) : v((int)l.size() * 100 + extra) {}
};
template <class T> struct V {
  int v;
  V(T x) : v((int)x) {}
  template <class U> V(std::initializer_list<U> l) : v((int)l.size() * 1000) {}
};
struct S {
  int v;
  S(const char* s, int n) : v(n) {}
  S(std::initializer_list<int> l) : v(-1) {}
};
int f(C c) { return c.v; }
int main() {
  C a{9};
  C b = {9};
  C* p = new C{9};
  C c{1, 2};
  C d(9);
  D e{1, 2};
  V<int> g{7};
  S s{"x", 4};
  printf("%d %d %d %d %d %d %d %d %d\n", a.v, b.v, p->v, c.v, d.v, f({9}), e.v, g.v, s.v);
  delete p;
  return 0;
}
