// Partial ordering of member pointer patterns, as a function traits class
// is written: "R (C::*)(A...)" and "R (C::*)(A) const" are more specialized
// than "M C::*" (the other pattern's class, a parameter, was taken for no
// class and "M C::*" matched nothing: every member function pointer was
// ambiguous), and "R (C::*)(A) const" more than "R (C::*)(A...) const" (a
// parameter took the pack as one type, so each matched the other). Function
// templates are ordered alike. The values are g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>
struct S {
  int d;
  int f(int x) const { return x; }
  int g(int, char) { return 0; }
  void h() volatile {}
};
template <class T> struct traits { static const int kind = 0; };
template <class C, class M> struct traits<M C::*> { static const int kind = 1; };
template <class C, class R, class... A> struct traits<R (C::*)(A...)> { static const int kind = 2 + (int)sizeof...(A); };
template <class C, class R, class... A> struct traits<R (C::*)(A...) const> { static const int kind = 10; };
template <class C, class R, class A> struct traits<R (C::*)(A) const> { static const int kind = 11; };
template <class C, class M> int over(M C::*) { return 1; }
template <class C, class R, class... A> int over(R (C::*)(A...)) { return 2; }
template <class C, class R> int over(R (C::*)(int) const) { return 3; }
int main() {
  printf("%d %d %d %d %d\n", traits<int>::kind, traits<int S::*>::kind, traits<decltype(&S::g)>::kind,
         traits<decltype(&S::f)>::kind, traits<void (S::*)() volatile>::kind);
  printf("%d %d %d %d\n", over(&S::d), over(&S::g), over(&S::f), over(&S::h));
  return 0;
}
