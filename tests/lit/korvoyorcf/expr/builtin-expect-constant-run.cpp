// __builtin_expect(e, c) is e in constant expressions when both operands
// are constants (a constexpr function using it, static_assert, an array
// bound, a case label, a template's member), and stays a branch hint on a
// value known only at run time. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// An operand known only at run time is still refused where a constant is needed.
// RUN: printf 'int g;\nstatic_assert(__builtin_expect(g, 1) == 0, "");\nint a[__builtin_expect(1, g)];\n' > %t/e.cpp
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/e.o %t/e.cpp 2> %t/e.err
// RUN: FileCheck %s < %t/e.err
// CHECK: e.cpp(2,31): error: expression must have a constant value
// CHECK: e.cpp(3,26): error: expression must have a constant value
#include <stdio.h>
constexpr int twice_if(int x) { return __builtin_expect(x > 0, 1) ? x * 2 : -x; }
static_assert(twice_if(4) == 8 && twice_if(-3) == 3, "");
static_assert(__builtin_expect(5, 0) == 5, "");
static_assert(__builtin_expect(-7L, 1) == -7, "");
static_assert(sizeof(__builtin_expect(1, 1)) == sizeof(long), "");
int arr[__builtin_expect(3, 1)];
constexpr long k = __builtin_expect(9, 9);
template <int N> struct Buf { char data[__builtin_expect(N, 1) + 1]; static const int v = __builtin_expect(N * 2, 0); };
int pick(int v) {
  switch (v) {
    case __builtin_expect(7, 0): return 1;
    case twice_if(5): return 2;
    default: return 0;
  }
}
int hint(int x) { if (__builtin_expect(x == 3, 0)) return 30; return __builtin_expect(x, 1) ? 1 : 0; }
int main() {
  int n = 6;
  printf("%d %d %d %d %ld\n", twice_if(n), twice_if(-n), (int)sizeof arr, (int)sizeof(Buf<4>), k);
  printf("%d %d %d %d\n", Buf<5>::v, pick(7), pick(10), pick(1));
  printf("%d %d %d\n", hint(3), hint(0), hint(8));
  return 0;
}
