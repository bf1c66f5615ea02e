// C++14 constexpr bodies with locals, loops, switch and several returns:
// the values the compiler computes (static initializers, array bounds,
// template arguments) and the same functions run at run time print the
// same lines as the cross g++ -std=c++14 program's (at -O0 and -O2).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_E2E_CFLAGS=--c++14 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
#include <stdio.h>

constexpr int sum(int n) { int s = 0; for (int i = 0; i < n; ++i) s += i; return s; }
constexpr int collatz(int n) { int steps = 0; while (n != 1) { n = n % 2 ? 3 * n + 1 : n / 2; steps++; } return steps; }
constexpr int kind(int n) {
  switch (n % 4) {
    case 0: return 100;
    case 1: n += 5; break;
    case 2:
    default: n *= 3;
  }
  return n;
}
constexpr unsigned wrap(unsigned char c) { c += 200; c += 100; return c; }
constexpr long long bits(unsigned long long v) { int c = 0; do { c += v & 1; v >>= 1; } while (v); return c; }
constexpr int skip(int n) { int t = 0; for (int i = 0; i < n; i++) { if (i % 3 == 0) continue; if (i > 20) break; t += i; } return t; }

int table[sum(6)];
template <int N> struct V { static constexpr int v = N; };
int s_sum = sum(10), s_collatz = collatz(27), s_kind = kind(6), s_skip = skip(40);
unsigned s_wrap = wrap(7);
long long s_bits = bits(0xF0F0F0F0F0ULL);

int main() {
  volatile int ten = 10, twenty7 = 27, six = 6, forty = 40;
  volatile unsigned char seven = 7;
  printf("static %d %d %d %d %u %lld %d %d\n", s_sum, s_collatz, s_kind, s_skip, s_wrap, s_bits,
         (int)(sizeof(table) / sizeof(table[0])), V<collatz(9)>::v);
  printf("run %d %d %d %d %u %lld\n", sum(ten), collatz(twenty7), kind(six), skip(forty), wrap(seven),
         bits(0xF0F0F0F0F0ULL + ten - 10));
  for (int i = 0; i < 6; i++) printf("kind %d %d\n", i, kind(i));
  return 0;
}
// CHECK: static 45 111 18 147 51 20 15 19
// CHECK-NEXT: run 45 111 18 147 51 20
// CHECK-NEXT: kind 0 100
// CHECK-NEXT: kind 1 6
// CHECK-NEXT: kind 2 6
// CHECK-NEXT: kind 3 9
// CHECK-NEXT: kind 4 100
// CHECK-NEXT: kind 5 10
