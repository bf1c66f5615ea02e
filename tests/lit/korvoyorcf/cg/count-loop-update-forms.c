// Address-updating loads and stores in count-register loops (debug flag
// -tc46): a pointer the loop steps by a constant is folded into the
// accesses through it (lwzu, stwu, lbzu, sthu, lfdu, stdu ...), which write
// the address they used back into their base register.  When the
// displacements fill the step exactly and nothing else reads the pointer,
// the pointer itself runs one access behind and its add goes; otherwise a
// new base runs one step behind the last access and the add stays.  A
// signed word load has its updating form only indexed (lwaux): the step
// goes into a register before the loop.  Without the flag, optimised code
// folds a loop's one stepped pointer where its add goes (pairs, dscale,
// lsum) and nowhere else: pointers stepped together share one register
// (madd, chars, dot), and accesses that leave the add (gaps, regdisp) stay
// plain.  The programs print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc46 -s %t/on.s %s
// RUN: FileCheck %s < %t/on.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2 -tc46" "-O3 -tc46" "-O1 -tc46" "-Xreg=2 -Xmopt=1 -tc46" "-O2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2 -tc46: same
// RAN-NEXT: -O3 -tc46: same
// RAN-NEXT: -O1 -tc46: same
// RAN-NEXT: -Xreg=2 -Xmopt=1 -tc46: same
// RAN-NEXT: -O2: same

#include <stdio.h>
#define N 64
#define NOINLINE __attribute__((noinline))
static int ia[N], ib[N];
static short sa[N];
static signed char sc[N];
static unsigned char uc[N];
static long long ll[N];
static double da[N], db[N];

// A signed word: lwaux on the pointer itself, one step behind, with the
// step in a register made before the loop; the add goes.
NOINLINE static int sum(const int *a, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i]; return s; }
// CHECK-LABEL: .sum:
// CHECK:      addi [[Q:%r[0-9]+]],{{%r[0-9]+}},-4
// CHECK:      addi [[STEP:%r[0-9]+]],0,4
// CHECK-NEXT: ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: lwaux {{%r[0-9]+}},[[Q]],[[STEP]]
// CHECK-NEXT: add
// CHECK-NEXT: bdnz 0, ..L.[[LOOP]]

// A load and a store through one pointer: the later access (the store)
// updates, the earlier one reads 4 past the base.
NOINLINE static void madd(int *d, const int *s, int k, int n) { for (int i = 0; i < n; i++) d[i] = d[i] * k + (s[i] ^ 0x55); }
// CHECK-LABEL: .madd:
// CHECK:      ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: lwa {{%r[0-9]+}},4([[D:%r[0-9]+]])
// CHECK:      lwaux
// CHECK:      stwu {{%r[0-9]+}},4([[D]])
// CHECK-NEXT: bdnz 0, ..L.[[LOOP]]

// Two elements a step of 8: the pointer formal arrives zero-extended, so
// both elements are read through one walk, and its two displacements fill
// the step: each access updates the pointer by 4.
NOINLINE static int pairs(const int *a, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[2 * i] * 3 - a[2 * i + 1]; return s; }
// CHECK-LABEL: .pairs:
// CHECK:      addi [[STEP:%r[0-9]+]],0,4
// CHECK:      ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: lwaux {{%r[0-9]+}},[[P:%r[0-9]+]],[[STEP]]
// CHECK:      lwaux {{%r[0-9]+}},[[P]],[[STEP]]
// CHECK:      bdnz 0, ..L.[[LOOP]]

// Bytes (a signed byte is extended after its lbzu), halfword stores, double
// and doubleword accesses.
NOINLINE static int chars(const signed char *a, const unsigned char *b, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i] - b[i]; return s; }
// CHECK-LABEL: .chars:
// CHECK:      ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: lbzu [[A:%r[0-9]+]],1(
// CHECK-NEXT: extsb [[A]],[[A]]
// CHECK-NEXT: lbzu {{%r[0-9]+}},1(
NOINLINE static void fill(short *d, int n, short v) { for (int i = 0; i < n; i++) d[i] = (short)(v + i); }
// CHECK-LABEL: .fill:
// CHECK:      ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: sthu {{%r[0-9]+}},2(
NOINLINE static double dot(const double *a, const double *b, int n) { double s = 0; for (int i = 0; i < n; i++) s += a[i] * b[i]; return s; }
// CHECK-LABEL: .dot:
// CHECK:      ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: lfdu {{%f[0-9]+}},8(
// CHECK-NEXT: lfdu {{%f[0-9]+}},8(
// CHECK-NEXT: fmadd
// CHECK-NEXT: bdnz 0, ..L.[[LOOP]]
NOINLINE static void lput(long long *a, int n) { for (int i = 0; i < n; i++) a[i] = (long long)i * 0x100000001LL; }
// CHECK-LABEL: .lput:
// CHECK:      stdu {{%r[0-9]+}},8(

// A loop nested in another, with a constant count: its accesses update too
// (blocks left empty and unreachable by earlier clean-ups may lie between
// it and the block that enters it).
NOINLINE static void blend_reps(unsigned char *d, const unsigned char *a, const unsigned char *b, int reps) {
  for (int r = 0; r < reps; r++)
    for (int i = 0; i < N; i++) d[i] = (unsigned char)((a[i] + b[i] + r) >> 1);
}
// CHECK-LABEL: .blend_reps:
// CHECK:      mtctr
// CHECK:      ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: lbzu
// CHECK-NEXT: lbzu
// CHECK:      stbu {{%r[0-9]+}},1(
// CHECK-NEXT: bdnz 0, ..L.[[LOOP]]

NOINLINE static int gaps(const int *a, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i] + 5 * a[i + 2]; return s; }
NOINLINE static int regdisp(const int *a, int k, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i + k] - a[i]; return s; }
NOINLINE static int down(const int *a, int n) { int s = 0; for (int i = n - 1; i >= 0; i--) s = s * 3 + a[i]; return s; }
NOINLINE static void dscale(double *a, double k, int n) { for (int i = 0; i < n; i++) a[i] *= k; }
NOINLINE static long long lsum(const long long *a, int n) { long long s = 0; for (int i = 0; i < n; i++) s += a[i] ^ (s >> 3); return s; }
NOINLINE static int many(int *a, int *b, int *c, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) { int x = a[i], y = b[i], z = c[i]; a[i] = y + z; b[i] = x - z; c[i] = x ^ y; s += x + 2 * y + 3 * z; }
  return s;
}

// OFF-LABEL: .madd:
// OFF-NOT: {{lwzu|lwaux|stwu}}{{[[:space:]]}}%r
// OFF: bdnz
// OFF-LABEL: .pairs:
// OFF: lwaux
// OFF: lwaux
// OFF-LABEL: .chars:
// OFF-NOT: lbzu{{[[:space:]]}}%r
// OFF: bdnz
// OFF-LABEL: .dot:
// OFF-NOT: lfdu{{[[:space:]]}}%f
// OFF: bdnz
// OFF-LABEL: .gaps:
// OFF-NOT: lwaux{{[[:space:]]}}%r
// OFF: bdnz
// OFF-LABEL: .regdisp:
// OFF-NOT: lwaux{{[[:space:]]}}%r
// OFF: bdnz
// OFF-LABEL: .dscale:
// OFF: stfdu
// OFF: bdnz
// OFF-LABEL: .lsum:
// OFF: ldu
// OFF: bdnz

int main(void) {
  for (int i = 0; i < N; i++) {
    ia[i] = i * 7 - 100; ib[i] = 3 * i + 1; sa[i] = (short)(i * 1001);
    sc[i] = (signed char)(i * 9 - 70); uc[i] = (unsigned char)(i * 13); ll[i] = (long long)i << 33 | i;
    da[i] = i * 0.5 - 3; db[i] = 1.0 / (i + 1);
  }
  printf("%d %d\n", sum(ia, N), sum(ia, 0));
  madd(ia, ib, 3, N);
  printf("%d %d %d\n", sum(ia, N), pairs(ib, N / 2), gaps(ib, N - 2));
  printf("%d %d %d\n", regdisp(ia, 5, N - 5), down(ia, N), chars(sc, uc, N));
  fill(sa, N / 2, -7);
  printf("%d %d\n", sa[0], sa[N / 2 - 1]);
  printf("%lld ", lsum(ll, N)); lput(ll, N); printf("%lld\n", lsum(ll, N));
  printf("%.6f ", dot(da, db, N)); dscale(da, 1.5, N); printf("%.6f\n", dot(da, db, N));
  printf("%d %d\n", many(ia, ib, ia + 1, N - 1), sum(ia, N) + sum(ib, N));
  static unsigned char bl[N];
  blend_reps(bl, uc, (const unsigned char *)sc, 3);
  printf("%d %d %d\n", chars(sc, bl, N), bl[0], bl[N - 1]);
  return 0;
}
