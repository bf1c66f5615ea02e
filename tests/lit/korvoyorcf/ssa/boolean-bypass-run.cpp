// A C++ condition on a value that is not a bool converts it to bool first
// (cntlzw, srwi 5, xori 1); a branch on that boolean branches on the value
// itself (40): if (x), if (a & m), while (p[n]), and their negations. A
// boolean kept as a value (stored, returned) keeps its computation. Every
// result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -O2 -tt33,0x10 -I%S/../../../e2e/include -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE int when_set(int x) { if (x) return 3; return 5; }
NOINLINE int when_clear(int x) { if (!x) return 3; return 5; }
NOINLINE int any_bits(unsigned a, unsigned m) { if (a & m) return 3; return 5; }
NOINLINE int length(const int *p) { int n = 0; while (p[n]) n++; return n; }
// OPT: when_set{{.*}}[40:boolean generation bypassed
// OPT: when_clear{{.*}}[40:boolean generation bypassed
// OPT: any_bits{{.*}}[40:boolean generation bypassed
// OPT: length{{.*}}[40:boolean generation bypassed
// ASM-LABEL: ._Z8when_seti:
// ASM-NOT: cntlzw
// ASM: bclr
// ASM-LABEL: ._Z10when_cleari:
// ASM-NOT: cntlzw
// ASM: bclr
// ASM-LABEL: ._Z8any_bitsjj:
// ASM-NOT: cntlzw
// ASM: bclr
// ASM-LABEL: ._Z6lengthPKi:
// ASM-NOT: cntlzw
// ASM: bclr

// Kept: the boolean is the result.
NOINLINE bool as_value(int x) { return x; }
// OPT-NOT: as_value{{.*}}[40:
// ASM-LABEL: ._Z8as_valuei:
// ASM: cntlzw

int main() {
  int vals[] = {0, 1, -1, 2, 0x40000000, (int)0x80000000u};
  for (int i = 0; i < 6; i++)
    printf("%d: %d %d %d %d %d\n", vals[i], when_set(vals[i]), when_clear(vals[i]), any_bits((unsigned)vals[i], 6u),
           any_bits((unsigned)vals[i], 0x80000000u), as_value(vals[i]));
  int a[] = {4, -2, 7, 0, 9};
  printf("%d %d\n", length(a), length(a + 3));
  return 0;
}
