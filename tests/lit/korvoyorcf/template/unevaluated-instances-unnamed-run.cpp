// Function template instances named only in unevaluated operands (decltype,
// sizeof, noexcept) are neither defined nor named: their signatures may
// hold expressions no external name spells (the library's SFINAE tests
// over a pseudo-destructor call). Before, every instance was named and the
// unit stopped with "mangled names of ... is not available yet". One
// named first in decltype and called afterwards, or taken by address, is
// named and defined as any other. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> T&& declval() noexcept;
template <class T> struct destructible {
  template <class U, class = decltype(declval<U&>().~U())> static int test(int);
  template <class> static char test(...);
  static const int value = sizeof(test<T>(0));
};
template <class T> auto sized(T t) -> decltype(t + noexcept(declval<T&>().~T())) { return t; }
template <class T> auto twice(T t) -> decltype(t + t) { return t + t; }
template <class T> T thrice(T t) { return t * 3; }
int main() {
  int n = sizeof(sized(1)) + destructible<int>::value + destructible<double>::value;
  decltype(twice(2)) a = twice(5);
  const bool nothrow = noexcept(thrice(1.5));
  double (*p)(double) = thrice;
  printf("%d %d %d %g\n", n, a, nothrow, p(0.5));
  return 0;
}
