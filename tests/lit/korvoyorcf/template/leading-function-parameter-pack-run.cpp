// A function parameter pack followed by other parameters deduces nothing:
// its elements are the explicit template arguments (none when none are
// given), each taking one call argument by conversion, and the parameters
// after it match the rest ("g9<int, int>(1, 2, 3u)" was "no instance of
// function template matches"). A pack given too few or too many elements
// for the arguments is no match. The values and names are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -I%S/../../../e2e/include -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DMISMATCH %s > %t/err.out 2>&1
// RUN: FileCheck %s < %t/err.out
#include <stdio.h>
template <class... A> int g9(A... a, unsigned n) { return sizeof...(A) * 100 + (int)n; }
template <class... A> int sum(A... a, int last) {
  int s[] = {0, (int)a...};
  int t = 0;
  for (int v : s) t += v;
  return t * 10 + last;
}
template <class... A, class... B> int two(A..., B... b) { return (int)sizeof...(A) * 10 + (int)sizeof...(B); }
template <class... A, class T> int tail(A..., T t) { return (int)sizeof...(A) * 100 + (int)t; }
#ifdef MISMATCH
int few = g9<int, int>(1, 2u);
// CHECK: error 305: no instance of function template "g9" matches the argument list
int many = g9<int>(1, 2, 3u);
// CHECK: error 305: no instance of function template "g9" matches the argument list
#endif
int main() {
  printf("%d\n", g9<int, int>(1, 2, 3u));
  printf("%d\n", g9(7u));
  printf("%d\n", g9<>(7));
  printf("%d\n", sum<char, long, short>('a', 2L, 3, 4));
  printf("%d\n", sum<double>(2.5, 4));
  printf("%d\n", two<int>(1, 2.0, 'c'));
  printf("%d\n", two(1, 2.0, 'c'));
  printf("%d\n", tail<int, int>(1, 2, 3.0));
  printf("%d\n", tail(9));
  return 0;
}
