// Phis joined by a copy (331): a value chosen at a join and only copied
// into a loop-carried variable is chosen into that variable itself when
// the two values provably do not overlap (the variable is dead where the
// join's inputs are made, and nothing else writes it before the copy), so
// the loop keeps no copy. Where the old value is still read after the join,
// or on another edge out of an arm, the phis stay apart. Diffed with the
// reference at -O2 and -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/o.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/o.s
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3" "-O2 -Xbranchless=2"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

#define NI __attribute__((noinline))

// w is read before the join: the join's value goes straight into w.
NI int chosen(int n, int c) {
  int w = 0, acc = 0;
  for (int i = 0; i < n; i++) {
    int v;
    acc += w;
    if ((i ^ c) & 1) v = i * 3;
    else v = i + 7;
    w = v;
  }
  return acc + w;
}
// OPT: opt: {{ *[0-9]+}} chosen/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [331:phi_nodes_merged({{[0-9]+}})]
// One register move in the loop: the arm's, none after the join.
// ASM-LABEL: .chosen:
// ASM: beq
// ASM: {{^}}{{[[:space:]]}}or{{[[:space:]]}}
// ASM-NOT: {{^}}{{[[:space:]]}}or{{[[:space:]]}}
// ASM: bdnz

// w is read after the join: its old value overlaps the new one.
NI int read_after(int n, int c) {
  int w = 0, acc = 0;
  for (int i = 0; i < n; i++) {
    int v;
    if ((i ^ c) & 1) v = i * 3;
    else v = i + 7;
    acc += w;
    w = v;
  }
  return acc + w;
}
// OPT-NOT: read_after/{{.*}}[331:

// One arm leaves the loop reading the old w: w is live on that edge.
NI int side_exit(int n, int c) {
  int w = 5, acc = 0;
  for (int i = 0; i < n; i++) {
    int v;
    acc += w;
    if ((i ^ c) & 1) {
      v = i * 3;
      if (i == c) return w + 1000;
    } else {
      v = i + 7;
    }
    w = v;
  }
  return acc + w;
}

// Nested loops: the inner loop's result is only copied into the outer
// variable.
NI int nested(int n, const int *a) {
  int best = 0, t = 0;
  for (int i = 0; i < n; i++) {
    t += best;
    int m = a[i];
    for (int j = 0; j < i; j++)
      if (a[j] > m) m = a[j];
    best = m;
  }
  return t + best;
}

// The variable written again between the join and the copy.
NI int rewritten(int n, int c) {
  int w = 1, acc = 0;
  for (int i = 0; i < n; i++) {
    int v;
    if ((i + c) % 3 == 0) v = i << 2;
    else v = i - 4;
    w = w * 2 + i;
    acc += w;
    w = v;
  }
  return acc ^ w;
}

int main(void) {
  static const int a[] = {3, -1, 8, 2, 9, 9, -4, 12, 0, 5};
  for (int c = 0; c < 3; c++)
    printf("%d %d %d %d\n", chosen(10, c), read_after(9, c), side_exit(8, c), rewritten(11, c));
  printf("%d %d %d\n", nested(10, a), nested(1, a), nested(0, a));
  return 0;
}
