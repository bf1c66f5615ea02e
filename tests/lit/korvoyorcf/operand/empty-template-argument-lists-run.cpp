// A name followed by an empty template argument list ("f<>(1)") names the
// function templates of its overload set alone: the plain function f(int)
// was called, as if no list was written. Calls, a member's through ".",
// through implicit "this", an address, and a template whose only argument
// is a default. The values are g++'s; a set with no template is an error.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen --display_error_number -DERRORS %s 2>&1 | FileCheck %s
#include <stdio.h>
template <class T> int f(T) { return 1; }
int f(int) { return 2; }
struct S {
  template <class T> int g(T) { return 3; }
  int g(int) { return 4; }
  int h() { return g<>(1) * 10 + g(1); }
};
template <class T = long long> int d() { return sizeof(T); }
#ifdef ERRORS
int plain(int);
// CHECK: error 29: expected an expression
int t() { return plain<>(1); }
#endif
int main() {
  S s;
  int (*p)(int) = f<>;
  printf("%d %d %d %d %d %d\n", f(1), f<>(1), s.g<>(1), s.h(), p(0), d<>());
  return 0;
}
