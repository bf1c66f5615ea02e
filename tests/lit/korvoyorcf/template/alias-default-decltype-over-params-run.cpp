// An alias template whose default argument is a decltype of an operator
// over its parameters ("decltype(declval<Os&>() << declval<const T&>())",
// as <ostream> has it for rvalue streams), used in a function template's
// result type: formed over the function template's own parameters, the
// operand is read in trial and its type stays dependent (it stopped with
// "operators on type-dependent operands is not available yet"); each call
// reads it for its arguments. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> T&& declval();
struct Sink { int total; };
Sink& operator<<(Sink& s, int v) { s.total += v; return s; }
Sink& operator<<(Sink& s, const char* t) { s.total += 1000; (void)t; return s; }
template <class Os, class T, class = decltype(declval<Os&>() << declval<const T&>())>
using insertion_t = Os&&;
template <class Os, class T>
insertion_t<Os, T> operator<<(Os&& os, const T& x) {
  os << x;
  return static_cast<Os&&>(os);
}
template <class A, class B> auto sum(A a, B b) -> decltype(a + b) { return a + b; }
int main() {
  Sink&& r = Sink{1} << 5;
  Sink s{0};
  s << 2 << "x";
  printf("%d %d %g\n", r.total, s.total, sum(1, 2.5));
  return 0;
}
