// A function deduced for a template parameter under const ("const T&",
// "const T*"): const on a function type is ignored, so "const T&" with
// T = void(int) is "void (&)(int)" and ranks as "T&" does (partial ordering
// then takes "const T&", the more specialized, and "const T&" before
// "T&&" with a function lvalue); "const T*" deduces no function type, as
// g++ reads it, so f(T*) or f(...) is called. The first chose f(T&) and
// f(T&&), the second f(const T*). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

void fn(int) {}
typedef void F(int);

template <class T> int f(T&) { return 1; }
template <class T> int f(const T&) { return 2; }
template <class T> int g(const T&) { return 1; }
template <class T> int g(T&&) { return 2; }
template <class T> int h(T*) { return 1; }
template <class T> int h(const T*) { return 2; }
template <class T> int k(const T*) { return 1; }
int k(...) { return 2; }
template <class T> int m(T) { return 1; }
template <class T> int m(const T*) { return 2; }

int main(void) {
  int i = 0;
  const F& r = fn;  // const ignored
  printf("function: %d %d %d %d %d %d %d\n", f(fn), g(fn), h(fn), h(&fn), k(fn), m(fn), f(r));
  printf("object: %d %d %d %d %d\n", f(i), g(i), h(&i), k(&i), m(&i));
  return 0;
}
