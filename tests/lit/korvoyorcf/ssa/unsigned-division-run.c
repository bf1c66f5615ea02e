// A signed word division or remainder by a positive literal whose
// dividend the value ranges show never negative is the unsigned one
// (175): no sign fix-up after the multiply-high, and a remainder by a
// power of two a mask. Dividends: a counted loop's iterator, a byte, a
// masked halfword. Near misses keep the signed form: a dividend that may
// be negative, a divisor whose unsigned magic number needs the extra bit
// (7), a negative divisor. Every result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=175"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=175: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE int iterator(const int *v) {
  int s = 0;
  for (int i = 0; i < 1000; i++) s += v[i % 20] + i / 10 + i % 16 + i / 32;
  return s;
}
// OPT: iterator{{.*}}[175:signed divide of a non-negative value made unsigned
// ASM-LABEL: .iterator:
// ASM-NOT: {{mulhw	|srawi|addze}}
// ASM: mulhwu
// ASM-NOT: {{mulhw	|srawi|addze}}
// ASM: bclr

NOINLINE int byte(unsigned char c) { return c / 10 * 100 + c % 8; }
NOINLINE int halfword(int x) { return (x & 0xffff) / 3 - (x & 0xffff) % 1000; }
// OPT: byte{{.*}}[175:
// OPT: halfword{{.*}}[175:
// ASM-LABEL: .byte:
// ASM-NOT: {{mulhw	|srawi|addze}}
// ASM: bclr
// ASM-LABEL: .halfword:
// ASM-NOT: {{mulhw	|srawi|addze}}
// ASM: bclr

// Near misses.
NOINLINE int maybe_negative(int x) { return x / 10 + x % 10; }
NOINLINE int by7(unsigned char c) { return c / 7 + c % 7; }
NOINLINE int by_minus10(unsigned char c) { return c / -10 + c % -10; }
// OPT-NOT: {{maybe_negative|by7|by_minus10}}{{.*}}[175:
// ASM-LABEL: .maybe_negative:
// ASM: mulhw	
// ASM-LABEL: .by7:
// ASM: mulhw	
// ASM-LABEL: .by_minus10:
// ASM: mulhw	

int main(void) {
  int v[20];
  for (int i = 0; i < 20; i++) v[i] = i * i - 50;
  unsigned h = (unsigned)iterator(v);
  static const int xs[] = {0, 1, 9, 10, 11, 99, 255, 256, 999, 1000, 65535, 65536, 123456, -1, -9, -10, -11,
                           -999, -65536, 0x7fffffff, (int)0x80000000};
  for (int i = 0; i < (int)(sizeof xs / sizeof xs[0]); i++) {
    int x = xs[i];
    unsigned char c = (unsigned char)x;
    printf("%d: %d %d %d %d %d\n", x, byte(c), halfword(x), maybe_negative(x), by7(c), by_minus10(c));
  }
  printf("iterator %u\n", h);
  return 0;
}
