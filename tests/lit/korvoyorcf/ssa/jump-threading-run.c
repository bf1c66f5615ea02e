// Jump threading run against the reference build: a join's test of a flag
// made by && and ||, of a kind chosen by an if-else chain and of a digit
// test inside a loop is decided on each edge into it (319) and the
// branches before it go straight to their targets (312), in every
// routine, at -O2, -O3 and -Os.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x12 -I%S/../../../e2e/include -s %t/a.s %s > %t/trace
// RUN: FileCheck --check-prefix=OPT %s < %t/trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for f in -O2 -O3 -Os; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref %t/ours || exit 1; \
// RUN: done
// OPT: both/ {{.*}}[319:specialise_logif_bb(
// OPT: both/ {{.*}}[312:remove_empty_branches(
// OPT: either/ {{.*}}[319:specialise_logif_bb(
// OPT: either/ {{.*}}[312:remove_empty_branches(
// OPT: classify/ {{.*}}[319:specialise_logif_bb(
// OPT: classify/ {{.*}}[312:remove_empty_branches(
// OPT: scan/ {{.*}}[319:specialise_logif_bb(
// OPT: scan/ {{.*}}[312:remove_empty_branches(
#include <stdio.h>

int both(int a, int b) {
  int ok = a > 0 && b > 0;
  if (ok) return a + b;
  return 0;
}

int either(int a, int b) {
  int hit = a == 3 || b < -2;
  if (hit) return a - b;
  return a * b;
}

int classify(int x) {
  int kind;
  if (x < 0) kind = 1;
  else if (x == 0) kind = 2;
  else kind = 3;
  if (kind == 1) return -x;
  if (kind == 2) return 100;
  return x * 2;
}

unsigned scan(const unsigned char *p, int n) {
  unsigned seen = 0;
  for (int i = 0; i < n; i++) {
    int digit = p[i] >= '0' && p[i] <= '9';
    if (digit) seen = seen * 10 + (p[i] - '0');
    else if (p[i] == ',') seen ^= 0x55;
  }
  return seen;
}

int main(void) {
  static const unsigned char text[] = "12,7a9,,300x";
  long long t = 0;
  for (int a = -3; a <= 3; a++)
    for (int b = -3; b <= 3; b++) t = t * 7 + both(a, b) + 3 * either(a, b) + classify(a * b);
  printf("%lld %u %u\n", t, scan(text, sizeof text - 1), scan(text, 0));
  return 0;
}
