// r11 is a register the global allocator gives out, except in a block with
// an operation written as a fixed sequence (the atomic operations' loops
// work in r11 and r0): twelve values live through a loop whose body has an
// atomic add, a compare-and-swap and a byte exchange keep their values,
// and in a routine without such operations r11 holds a value across its
// loop.  The program prints what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xgnuversion=470 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-Os" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='-Xgnuversion=470 $o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Os: same
// RAN-NEXT: -O1: same

#include <stdio.h>

int counter;
int word = 7;
unsigned char flag;

__attribute__((noinline)) int with_atomics(const int *p, int n) {
  int a = p[0], b = p[1], c = p[2], d = p[3], e = p[4], f = p[5], g = p[6], h = p[7], i = p[8], j = p[9], k = p[10], l = p[11];
  for (int r = 0; r < n; r++) {
    int old = __atomic_fetch_add(&counter, a + r, __ATOMIC_SEQ_CST);
    int swapped = __sync_val_compare_and_swap(&word, old & 7, b);
    unsigned char was = __atomic_exchange_n(&flag, (unsigned char)(c + r), __ATOMIC_SEQ_CST);
    a += b ^ swapped; b += c; c += d ^ was; d += e; e += f; f += g; g += h; h += i; i += j; j += k; k += l; l += a;
  }
  return a + 2 * b + 3 * c + 5 * d + 7 * e + 11 * f + 13 * g + 17 * h + 19 * i + 23 * j + 29 * k + 31 * l;
}

// CHECK-LABEL: {{^}}.plain:
// CHECK:       %r11
// CHECK:       bdnz
__attribute__((noinline)) int plain(const int *p, int n) {
  int a = p[0], b = p[1], c = p[2], d = p[3], e = p[4], f = p[5], g = p[6], h = p[7], i = p[8], j = p[9], k = p[10], l = p[11];
  for (int r = 0; r < n; r++) {
    a += b; b += c; c += d; d += e; e += f; f += g; g += h; h += i; i += j; j += k; k += l; l += a;
  }
  return a + 2 * b + 3 * c + 5 * d + 7 * e + 11 * f + 13 * g + 17 * h + 19 * i + 23 * j + 29 * k + 31 * l;
}

int main(void) {
  static const int v[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  printf("%d\n", with_atomics(v, 5));
  printf("%d %d %d\n", counter, word, flag);
  printf("%d\n", plain(v, 9));
  return 0;
}
