// Branch compares whose operands are ready in an earlier block are made
// there into a condition field other than 0; a block that ends in a branch
// on the same comparison tests that field too (one compare for both).
// The programs are diffed with the reference build: fields held across
// calls, redefined operands, loops, literal-first and 64-bit compares.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// Without the step (debug flag 55) every compare goes into field 0.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc55 -I%S/../../../e2e/include -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))

volatile int sink;

// The split of a binary-search switch and the == test below it compare the
// same value with the same literal: one compare, two branches on field 1.
// CHECK-LABEL: .dispatch:
// CHECK: cmpwi 1,%r[[OP:[0-9]+]],[[SPLIT:[0-9]+]]{{$}}
// CHECK-NOT: cmpwi {{[0-9]}},%r[[OP]],[[SPLIT]]{{$}}
// CHECK: bgt 1,
// CHECK: beq 1,
// CHECK-LABEL: .unsigned_split:
// OFF-NOT: cmp{{[a-z]*}} [1-7],
NOINLINE int dispatch(const int *ops, int n) {
  int acc = 0;
  for (int i = 0; i < n; i++) {
    switch (ops[i]) {
    case 0: acc += 1; break;
    case 1: acc ^= 3; break;
    case 2: acc *= 5; break;
    case 3: acc -= 7; break;
    case 4: acc += i; break;
    case 5: acc >>= 1; break;
    case 6: acc = -acc; break;
    case 7: acc += 11; break;
    case 8: acc |= 16; break;
    case 9: acc &= 0xff0; break;
    case 10: acc += 100; break;
    case 11: acc -= i * 2; break;
    case 12: acc ^= i; break;
    default: acc += 1000; break;
    }
  }
  return acc;
}

// Unsigned comparisons stay in field 0.
// CHECK-NOT: cmpl{{w|wi|d|di}} [1-7],
// CHECK-LABEL: .calls_between:
NOINLINE int unsigned_split(const unsigned *v, int n) {
  int acc = 0;
  for (int i = 0; i < n; i++) {
    unsigned x = v[i] * 3u;
    sink = x;
    if (x > 40u) acc += 2;
    else if (x == 9u) acc += 5;
    else acc -= 1;
  }
  return acc;
}

// A callee that itself branches on fields 1, 6 and 7: a field held across
// a call to it would be overwritten.
NOINLINE int clobber(int k) { return dispatch(&k, 1) + k; }

// The compare of k may not be made in front of the call (narrow mode: no
// field survives a call).
NOINLINE int calls_between(int x) {
  int k = x * 3 + 1;
  sink = k;
  int r = 5;
  if (x > 2) r = clobber(x);
  if (k > 10) r += 4;
  if (k == 7) r -= 9;
  return r;
}

// An operand changed between the defining block and the branch (the
// block that changes it is entered from the defining one): the compare
// stays where the branch is.
NOINLINE int redefined(int a, int b, const int *p) {
  int k = a + b;
  sink = k;
  if (a > 3) {
    sink = 2;
    k = p[a];
  }
  sink = 7;
  if (k < 5) return 100 + k;
  return k;
}

// A loop-invariant comparison: made once in front of the loop.
NOINLINE long invariant_test(const int *v, int n, int lim) {
  long s = 0;
  int t = lim * 2;
  sink = t;
  for (int i = 0; i < n; i++) {
    if (t > 9) s += v[i];
    else s -= v[i];
  }
  return s;
}

// A literal first and 64-bit operands.
NOINLINE int literal_first(long long a, long long b, int c) {
  long long d = a * b;
  int e = c + 1;
  sink = (int)d;
  if (c) sink = e;
  if (5 < e) return d > 1000000000000LL ? 3 : 4;
  return 1000000000000LL < d ? 5 : 6;
}

// Four double-precision branches make the wide mode: fields kept by calls
// (2, 3, 4) may hold a compare across a call; the routine then saves the
// condition register.
// CHECK-LABEL: .wide:
// CHECK: mfcr
// CHECK: cmpwi {{[234]}},
// CHECK: bl .clobber
// CHECK: {{b[a-z]+}} {{[234]}},
// CHECK: mtcr
NOINLINE int wide(const double *d, int x) {
  int k = x * 7 + 2;
  int r = 0;
  sink = k;
  if (d[0] < d[1]) r++;
  if (d[1] < d[2]) r += 2;
  if (d[2] > d[3]) r += 4;
  if (d[0] <= d[3]) r += 8;
  r += clobber(r);
  if (k > 20) r += 16;
  return r;
}

int main(void) {
  int ops[64];
  unsigned u[64];
  for (int i = 0; i < 64; i++) {
    ops[i] = (i * 7 + 3) % 15 - 1;
    u[i] = (unsigned)(i * 5) - 20u;
  }
  printf("dispatch %d\n", dispatch(ops, 64));
  printf("unsigned %d\n", unsigned_split(u, 64));
  for (int x = -3; x < 6; x++) printf("calls %d %d\n", x, calls_between(x));
  for (int a = 0; a < 7; a++)
    for (int b = -2; b < 3; b++) printf("redef %d %d %d\n", a, b, redefined(a, b, ops));
  printf("invariant %ld %ld\n", invariant_test(ops, 64, 4), invariant_test(ops, 64, 5));
  long long big[] = {-3000000, 1, 2000000, 700000};
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) printf("lit %d\n", literal_first(big[i], big[j], i - j + 4));
  double d[] = {1.5, -2.0, 3.25, 0.5, 9.0};
  for (int x = -1; x < 5; x++) printf("wide %d %d %d\n", x, wide(d, x), wide(d + 1, x));
  return 0;
}
