// Word loads at -O2: a signed word is loaded sign-extended (lwa), an
// unsigned one zero-extended (lwz), and a load whose value is forwarded
// from a store keeps that extension (the stored register's upper word is
// not it: a sum, a masked word). An index y << s of a loaded y is shifted
// in 64 bits (sldi, no rlwinm and extsw), but not for an unsigned word
// cast to int, whose register is zero-extended. Every line must equal the
// reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

static int cells[64];
static int slot;

// The stored word is the masked a (upper word clear for a negative a):
// the load's value as an index must be its sign extension.
__attribute__((noinline)) int pick(int *lv, int *q, int a) { *q = a & ~3; return lv[*q]; }

// A returned int is sign-extended: the forwarded sum's upper word is not.
__attribute__((noinline)) int sum_back(int *q, int a, int b) { *q = (int)((unsigned)a + (unsigned)b); return *q; }
__attribute__((noinline)) unsigned usum_back(unsigned *q, unsigned a, unsigned b) { *q = a - b; return *q; }

// CHECK-LABEL: .chain:
// CHECK:       lwax [[Y:%r[0-9]+]],
// CHECK-NEXT:  sldi [[X:%r[0-9]+]],[[Y]],2
// CHECK-NEXT:  lwax {{%r[0-9]+}},{{%r[0-9]+}},[[X]]
__attribute__((noinline)) int chain(int *lv, const int *prog, int pc) { return lv[prog[pc]]; }

// CHECK-LABEL: .unsigned_index:
// CHECK:       extsw
// CHECK:       .size .unsigned_index
__attribute__((noinline)) int unsigned_index(int *lv, const unsigned *u, int i) { return lv[(int)u[i]]; }

// A phi of loaded words, in a loop.
__attribute__((noinline)) int walk(int *lv, const int *next, int n) {
  int k = next[0], t = 0;
  for (int i = 0; i < n; i++) {
    t += lv[k];
    k = i & 1 ? next[k + 32] : next[i];
  }
  return t;
}

int main(void) {
  static int next[64];
  static unsigned neg[2] = {0xfffffff8u, 5};
  for (int i = 0; i < 64; i++) cells[i] = i * 10;
  for (int i = 0; i < 64; i++) next[i] = (i * 7) % 32 - 16;
  printf("pick %d %d\n", pick(cells + 32, &slot, -8), pick(cells + 32, &slot, 13));
  long long s = sum_back(&slot, 0x7fffffff, 1);
  printf("sum %lld\n", s);
  unsigned long long u = usum_back((unsigned *)&slot, 1, 2);
  printf("usum %llu\n", u);
  printf("chain %d %d\n", chain(cells + 32, next, 3), chain(cells + 32, next, 5));
  printf("unsigned %d %d\n", unsigned_index(cells + 32, neg, 0), unsigned_index(cells + 32, neg, 1));
  printf("walk %d\n", walk(cells + 32, next, 40));
  return 0;
}
