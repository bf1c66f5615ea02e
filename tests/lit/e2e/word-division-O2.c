// Word divisions and remainders at -O2 read only the low words of their
// operands: an unsigned value divided and reduced by a literal keeps no
// zero extension in the loop, and a quotient by a literal of 2 or more is
// known to be zero-extended. A remainder, and a quotient by 1 or -1, still
// see their dividend's whole register where the result is an index. A table
// of pairs read at both fields through one index (a jump keeps it from
// becoming a walk) takes indexed loads from the table and the table plus
// 4, while an element read at a constant index beyond a shifted one keeps
// the wrap of its 32-bit sum. Every line must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

static unsigned digits[64];
static int n_digits = 1;

// CHECK-LABEL: .times:
// CHECK:       ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       mulhwu
// CHECK-NOT:   rldicl
// CHECK:       bdnz 0, ..L.[[LOOP]]
__attribute__((noinline)) void times(unsigned m) {
  unsigned carry = 0;
  for (int i = 0; i < n_digits; i++) {
    unsigned v = digits[i] * m + carry;
    digits[i] = v % 10000;
    carry = v / 10000;
  }
  while (carry && n_digits < 64) { digits[n_digits++] = carry % 10000; carry /= 10000; }
}

static int table[32];

__attribute__((noinline)) int signed_rest(int a, int b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += table[(a * i - b) % 7 + 7];
    s += table[(a - i * b) / -1 & 15];
    s += table[(unsigned)(a * i + b) / 300000000u];
  }
  return s;
}

typedef struct { int op, arg; } Ins;
static const Ins prog[] = {{1, 5}, {2, -3}, {4, 4}, {1, 100}, {1, 7}, {3, 2}, {2, 11}, {1, -4}, {0, 0}};

// CHECK-LABEL: .run:
// CHECK:       ..L.[[TOP:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       lwax [[OP:%r[0-9]+]],[[T:%r[0-9]+]],[[I:%r[0-9]+]]
// CHECK-NOT:   rldicl
// CHECK:       lwax {{%r[0-9]+}},{{%r[0-9]+}},[[I]]
// CHECK-NOT:   rldicl
// CHECK:       cmpwi {{[0-7]}},[[OP]]
__attribute__((noinline)) int run(void) {
  int acc = 0, pc = 0;
  for (;;) {
    Ins in = prog[pc++];
    switch (in.op) {
    case 0: return acc;
    case 1: acc += in.arg; break;
    case 2: acc *= in.arg; break;
    case 3: acc -= in.arg * 3; break;
    case 4: pc = in.arg; break;
    }
  }
}

int main(void) {
  digits[0] = 1;
  for (unsigned m = 2; m <= 60; m++) times(m * 7919u);
  unsigned h = (unsigned)n_digits;
  for (int i = 0; i < n_digits; i++) h = h * 10007u + digits[i];
  printf("times %d %u\n", n_digits, h);
  for (int i = 0; i < 32; i++) table[i] = i * i - 40;
  printf("rest %d %d\n", signed_rest(-13, 5, 40), signed_rest(1 << 20, -77, 25));
  printf("run %d\n", run());
  return 0;
}
