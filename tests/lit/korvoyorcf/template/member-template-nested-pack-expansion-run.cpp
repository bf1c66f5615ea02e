// A member template of a class template whose declaration expands the
// class's pack in a pattern that expands the member's own pack inside it
// ("result_of<F(typename result_of<Mu<B>(B, tuple<A...>)>::type...)>::type"
// in the library's tr1::bind): the outer expansion is the class's, written
// out in the class's instance. It was taken for an expansion of both packs,
// left to the member's instances, and the declaration was refused in every
// instance of the class ("expected a type specifier"). The output is g++'s,
// and so are the instances' names.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I %S/../../../e2e/include -s %t/k.o %s
// RUN: powerpc64-linux-gnu-nm %t/k.o | FileCheck --check-prefix=NAMES %s
// NAMES: W _ZN4BindIFPFlicsEicsEE4callIJEEEN9result_ofIFS1_NS5_IF2MuIiEi3tupIJDpT_EEEE4typeENS5_IFS6_IcEcSB_EE4typeENS5_IFS6_IsEsSB_EE4typeEEE4typeESB_ics
// NAMES: W _ZN4BindIFPFlicsEicsEE4callIJicEEEN9result_ofIFS1_NS5_IF2MuIiEi3tupIJDpT_EEEE4typeENS5_IFS6_IcEcSB_EE4typeENS5_IFS6_IsEsSB_EE4typeEEE4typeESB_ics
#include <stdio.h>

template <class F> struct result;
template <class R, class... A> struct result<R (*)(A...)> { typedef R type; };
template <class F> struct result_of;
template <class F, class... A> struct result_of<F(A...)> { typedef typename result<F>::type type; };
template <class T> struct Mu { typedef long (*type)(T, int); };
template <class T, class U> struct result_of<Mu<T>(T, U)> { typedef T type; };
template <class... T> struct tup {};

template <class S> struct Bind;
template <class F, class... B> struct Bind<F(B...)> {
  F f;
  // The return type expands B with A inside the pattern.
  template <class... A>
  typename result_of<F(typename result_of<Mu<B>(B, tup<A...>)>::type...)>::type call(tup<A...>, B... b) {
    return f(b...) + (int)sizeof...(A);
  }
};

static long add3(int a, char b, short c) { return a * 100 + b * 10 + c; }

int main() {
  Bind<long (*(int, char, short))(int, char, short)> b = {add3};
  printf("%ld %ld\n", b.call(tup<>(), 1, 2, 3), b.call(tup<int, char>(), 4, 5, 6));
  return 0;
}
