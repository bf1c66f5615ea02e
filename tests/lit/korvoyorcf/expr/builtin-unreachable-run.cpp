// __builtin_unreachable() is a trap where it is reached, never a call: a
// C++ program using it (a constexpr function too) linked against nothing
// (was an undefined reference to the mangled name), and C references no
// symbol either (was warning 1689 and an undefined reference). The values
// are g++'s; __builtin_constant_p in a constexpr function answers as g++.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: printf 'int f(int x) { if (x > 0) return x; __builtin_unreachable(); }\n' > %t/u.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/u0.o %t/u.c 2> %t/u.err
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xfusedmadd=0 -s %t/u2.o %t/u.c 2>> %t/u.err
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -O0 -s %t/p0.o %s 2>> %t/u.err
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -O2 -Xfusedmadd=0 -s %t/p2.o %s 2>> %t/u.err
// RUN: not grep -i "intrinsic\|error" %t/u.err
// RUN: powerpc64-linux-gnu-nm -A -u %t/u0.o %t/u2.o %t/p0.o %t/p2.o | FileCheck --check-prefix=SYMS %s
// SYMS-NOT: {{ U .*}}unreachable
// RUN: powerpc64-linux-gnu-objdump -d %t/u0.o %t/u2.o | FileCheck --check-prefix=TRAP %s
// TRAP: <.f>:
// TRAP: {{trap$|tw }}
// TRAP: <.f>:
// TRAP: {{trap$|tw }}
#include <stdio.h>
constexpr int cp(int x) { return __builtin_constant_p(x) ? 1 : 2; }
constexpr int positive(int x) { return x > 0 ? x : (__builtin_unreachable(), 0); }
constexpr int cpk() { return __builtin_constant_p(42); }
static_assert(cpk() == 1 && positive(3) == 3, "");
int sign(int x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  if (x == 0) return 0;
  __builtin_unreachable();
}
int main() {
  int v = 5;
  printf("%d %d %d %d\n", cp(v), positive(v), cpk(), cp(3));
  printf("%d %d %d\n", sign(-4), sign(0), sign(9));
  return 0;
}
