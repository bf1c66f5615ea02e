// A lambda without a capture default reads the value of an enclosing
// function's const variable with a constant arithmetic initializer without
// capturing it (the object is not used, only its value): in arithmetic, an
// array bound, a case label, a template argument, a nested and a generic
// lambda, and in a function template. A variable whose value is not a
// constant still needs a capture (1890). The values are g++'s.
// C++14
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours-o2.out
// RUN: powerpc-linux-gnu-g++ -std=c++14 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours-o2.out
// RUN: FileCheck %s < %t/ours.out
// RUN: printf 'int f(int n) { const int k = n; return [](int x) { return x + k; }(1); }\n' > %t/runtime.cpp
// RUN: not %korvoyorcf -Xc=cp --c++11 -O0 -s %t/runtime.s %t/runtime.cpp > %t/runtime.err 2>&1
// RUN: FileCheck --check-prefix=ERR %s < %t/runtime.err
// ERR: error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
// CHECK: 7 3 1 0 4 2.5 12 9 7
extern "C" int printf(const char *, ...);

template <int N> struct Count { static const int value = N; };

template <class T> T scaled(T v) {
  const int factor = 3;
  return [](T x) { return x * factor; }(v);
}

int main() {
  const int K = 3;
  const long L = 4;
  constexpr double D = 1.25;
  const char C = 'a';
  auto arith = [](int x) { return x * 2 + K - 2; };
  auto bound = [](int x) { int a[K]; return (int)(sizeof a / sizeof a[0]) + x - x; };
  auto label = [](int x) { switch (x) { case K: return 1; default: return 0; } };
  auto targ = [] { return Count<K + 1>::value; };
  auto nested = [] { return [] { return D * 2; }(); };
  auto chars = [](int x) { return x + C - 'a'; };
  auto generic = [](auto x) { return x * K + D * 2; };
  printf("%d %d %d %d %d %g %d %d %g\n", arith(3), bound(5), label(3), label(4), targ(), nested(),
         (int)scaled(L), chars(9), generic(1.5));
  return 0;
}
