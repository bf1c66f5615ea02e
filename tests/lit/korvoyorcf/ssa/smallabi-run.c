// -Xsmallabi: word arguments and returned word values are passed at their
// own size, not extended to the 64-bit registers the ABI otherwise fills:
// the SSA optimiser drops the sign or zero extension before a return or
// an argument, and a routine takes its own word parameters as not
// extended (an index parameter is extended where it meets an address).
// A program built whole under it runs as the reference build does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O2 -O3; do \
// RUN:   KORVO_E2E_CFLAGS="$o -Xsmallabi" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/plain.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xsmallabi -s %t/small.s %s
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t/plain.s %s
// RUN: FileCheck --check-prefix=SMALL --input-file=%t/small.s %s
// RAN: -O2: same
// RAN-NEXT: -O3: same
// PLAIN-LABEL: .sum:
// PLAIN:       add %r3,%r3,%r4
// PLAIN-NEXT:  extsw %r3,%r3
// PLAIN-NEXT:  bclr 20,0
// PLAIN-LABEL: .product:
// PLAIN:       rldicl %r3,%r3,0,32
// PLAIN-LABEL: .pick:
// PLAIN-NEXT:  sldi %r4,%r4,2
// PLAIN-LABEL: .pass_sum:
// PLAIN:       extsw %r3,%r3
// PLAIN-NEXT:  bl .take
// SMALL-LABEL: .sum:
// SMALL-NEXT:  add %r3,%r3,%r4
// SMALL-NEXT:  bclr 20,0
// SMALL-LABEL: .product:
// SMALL-NEXT:  mullw %r3,%r3,%r4
// SMALL-NEXT:  bclr 20,0
// SMALL-LABEL: .pick:
// SMALL:       extsw %r4,%r4
// SMALL-NEXT:  lwax %r3,%r3,%r4
// SMALL-LABEL: .pass_sum:
// SMALL:       add %r3,%r3,%r4
// SMALL-NEXT:  bl .take
#include <stdio.h>

#define N __attribute__((noinline))

N int sum(int a, int b) { return a + b; }
N unsigned product(unsigned a, unsigned b) { return a * b; }
N unsigned shifted(unsigned a) { return a << 3; }
N short narrow(int a, int b) { return (short)(a - b); }
N long long widen(int a) { return a; }
N long long uwiden(unsigned a) { return a; }
N int pick(const int *p, int i) { return p[i]; }
N int take(int a) { return a / 3; }
N unsigned takeu(unsigned a) { return a % 7; }
N long long add_wide(long long x, int y) { return x + y; }
N int pass_sum(int a, int b) { return take(a + b); }
N unsigned pass_product(unsigned a, unsigned b) { return takeu(a * b); }
N int pass_index(const int *p, int a, int b) { return pick(p, a - b); }
N unsigned char ubyte(unsigned x) { return x * 3; }
N signed char sbyte(int x) { return x * 5; }
N short shalf(int x) { return x * 7; }
N unsigned short uhalf(unsigned x) { return x * 9; }
N int narrow_args(unsigned char c, signed char s, short h, unsigned short u) { return c * 1000 + s * 100 + h + u; }
N long long narrow_wide(unsigned char c, signed char s, short h, unsigned short u) {
  return (long long)c << 40 | (long long)(s + h) << 20 | u;
}
N int pass_narrow(int x) { return narrow_args(x * 3, x * 5, x * 7, x * 9) + (int)narrow_wide(x, x, x, x); }

int main(void) {
  static const int table[8] = {10, 11, 12, 13, 14, 15, 16, 17};
  static const int big[] = {0x7fffffff, -1, 1, (int)0x80000000, 65535, -65536};
  const int n = sizeof big / sizeof big[0];
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      int a = big[i], b = big[j];
      long long s = sum(a, b);
      unsigned long long p = product((unsigned)a, (unsigned)b);
      printf("%d %d: %lld %llu %u %d %lld %lld\n", a, b, s, p, shifted((unsigned)a), narrow(a, b),
             widen(sum(a, b)), uwiden(product((unsigned)a, (unsigned)b)));
      printf("  %lld %d %u\n", add_wide(1LL << 40, sum(a, b)), pass_sum(a, b), pass_product((unsigned)a, (unsigned)b));
    }
  for (int i = 0; i < 8; i++) printf("%d %d\n", pick(table, sum(i, 0)), pass_index(table, i + 3, 3));
  for (int i = 0; i < n; i++) {
    int x = big[i];
    printf("%d: %d %d %d %d %d\n", x, ubyte((unsigned)x), sbyte(x), shalf(x), uhalf((unsigned)x),
           narrow_args(ubyte((unsigned)x), sbyte(x), shalf(x), uhalf((unsigned)x)));
    printf("  %lld %d %lld\n", narrow_wide(ubyte((unsigned)x), sbyte(x), shalf(x), uhalf((unsigned)x)), pass_narrow(x),
           (long long)sbyte(x) * shalf(x));
  }
  return 0;
}
