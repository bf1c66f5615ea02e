// Partial ordering between a pattern of pointers to member functions and
// one of pointers to any members ("R (C::*)(A...)" against "R C::*", the
// library's tr1::_Mem_fn): the function form is the more specialised. Read
// as the other pattern, the class is a parameter of the first, which the
// substitution took for no class: both were refused and the choice was
// "more than one partial specialization matches". The output is g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>

template <class T> struct M { enum { v = 0 }; };
template <class R, class C, class... A> struct M<R (C::*)(A...)> { enum { v = 1 }; };
template <class R, class C, class... A> struct M<R (C::*)(A...) const> { enum { v = 2 }; };
template <class R, class C> struct M<R C::*> { enum { v = 3 }; };
template <class T> struct P { enum { v = 0 }; };
template <class R, class C> struct P<R (C::*)(int)> { enum { v = 1 }; };
template <class R, class C> struct P<R C::*> { enum { v = 3 }; };
template <class T> struct Q { enum { v = 0 }; };
template <class C> struct Q<int C::*> { enum { v = 1 }; };
template <class R, class C> struct Q<R C::*> { enum { v = 3 }; };
struct S { int f(int) const; int g(int); long h(char, int); int d; double e; };

int main() {
  printf("%d %d %d %d %d\n", M<int (S::*)(int) const>::v, M<int (S::*)(int)>::v, M<long (S::*)(char, int)>::v,
         M<int S::*>::v, M<double S::*>::v);
  printf("%d %d %d %d\n", P<int (S::*)(int)>::v, P<int S::*>::v, P<long (S::*)(char, int)>::v, P<int>::v);
  printf("%d %d %d\n", Q<int S::*>::v, Q<double S::*>::v, Q<int (S::*)(int)>::v);
  return 0;
}
