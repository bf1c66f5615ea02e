// The infinities and NaNs of the GNU builtins (the C library's INFINITY and
// NAN expand to them) are constants in code as in initializers: in code
// they were calls of "__builtin_inff" and the like, which no library
// defines, so the program did not link. A "__builtin_" call that would
// still reach such a routine is named at the call (1689); memcpy and
// memset are expanded, and memcmp is a call of the library's memcmp.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
// RUN: printf 'int f(const char *s, char *d) { __builtin_memcpy(d, s, 2); return __builtin_memcmp(s, d, 2) + __builtin_iszero(1.0); }\n' > %t.undef.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %t.undef.c 2>&1 | grep 1689 | FileCheck --check-prefix=UNDEF %s
// UNDEF-NOT: "__builtin_mem
// UNDEF: warning 1689: intrinsic call "__builtin_iszero" not defined
// UNDEF-NOT: "__builtin_mem
// In C++ too (the GNU builtins' link names are mangled there: the call was silent).
// RUN: printf 'void *g() { return __builtin_apply_args(); }\n' > %t.undef.cpp
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 -O0 -s %t.cp.s %t.undef.cpp 2>&1 | FileCheck --check-prefix=UNDEF-CXX %s
// UNDEF-CXX: warning 1689: intrinsic call "__builtin_apply_args" not defined
#include <stdio.h>

static float pick(int k) {
  switch (k) {
    case 0: return __builtin_inff();
    case 1: return -__builtin_inff();
    default: return __builtin_nanf("");
  }
}

int main(void) {
  volatile double big = 1e308;
  double h = __builtin_huge_val(), i = __builtin_inf(), n = __builtin_nan("");
  for (int k = 0; k < 3; ++k) {
    float f = pick(k);
    printf("%d: inf %d neg %d nan %d\n", k, f == __builtin_inff(), f < 0, f != f);
  }
  printf("huge %d inf %d above %d nan %d %d\n", h == i, i > big, h * 2 == h, n != n, n == n);
  return 0;
}
