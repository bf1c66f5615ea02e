// Partial ordering in a call compares only the parameters the call gives
// arguments to: a parameter with a default argument that the call leaves
// out is not compared. "B(T, int = 5)" against "B(T*)" for B c(&x) was
// ambiguous; B(T*) is more specialised. When the used parameters tie, a
// template whose trailing pack faces none of them is the less specialised
// (a default parameter the call leaves out does not face it); two without
// packs stay ambiguous. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DAMBIGUOUS %s > %t/err.out 2>&1
// RUN: FileCheck %s < %t/err.out
#include <stdio.h>
struct B {
  int k;
  template <class T> B(T, int = 5) : k(1) {}
  template <class T> B(T*) : k(2) {}
};
int x;
template <class T> int f(T, int = 5) { return 1; }
template <class T> int f(T*) { return 2; }
template <class T> int g(T*, double = 0) { return 1; }
template <class T> int g(T, T* = 0) { return 2; }
template <class T, class U> int h(T, U*, int = 0) { return 1; }
template <class T> int h(T*, T*) { return 2; }
template <class T> int p(T, ...) { return 1; }
template <class T> int p(T*, int = 1) { return 2; }
template <class T, class... U> int v(T, U...) { return 1; }
template <class T> int v(T) { return 2; }
template <class T> int w(T, T = T()) { return 1; }
template <class T, class... U> int w(T, U...) { return 2; }
template <class T> int last(T t) { return t; }
template <class T, class... R> int last(T, R... r) { return last(r...); }
struct M {
  template <class T> int m(T, long = 0) { return 1; }
  template <class T> int m(const T*) { return 2; }
};
#ifdef AMBIGUOUS
template <class T> int q(T, int = 5) { return 1; }
template <class T> int q(T) { return 2; }
int amb = q(1);
// CHECK: ([[@LINE-1]],10): error 309: more than one instance of overloaded function "q" matches the argument list:
#endif
int main() {
  B c(&x);
  printf("%d\n", c.k);
  B d(x);
  printf("%d\n", d.k);
  printf("%d %d\n", f(&x), f(x));
  printf("%d\n", g(&x));
  printf("%d %d\n", h(&x, &x), h(&x, &x, 1));
  printf("%d\n", p(&x));
  printf("%d %d %d %d\n", v(&x), v(&x, 1), w(42), last(1, 2, 3));
  M m;
  printf("%d %d\n", m.m(&x), m.m((const int*)&x));
  return 0;
}
