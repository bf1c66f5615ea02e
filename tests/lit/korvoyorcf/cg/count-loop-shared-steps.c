// Pointers a count-register loop of one block steps by the same literal
// share one register in optimised code: the other pointer's loads and
// stores go through the first one and its distance (indexed forms: lbzx,
// lwax, stbx, sthx, stfdx ...), made once before the loop, and its own add
// goes; a pointer read at two displacements, stepped by
// another amount, or read other than through its accesses keeps its add.
// Loops of several blocks are included.  -tc47 turns the pass off.  The programs print what the reference prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/on.s %s
// RUN: FileCheck %s < %t/on.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc47 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1" "-Os" "-O2 -tc47"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -Os: same
// RAN-NEXT: -O2 -tc47: same

#include <stdio.h>
#define N 40
#define NOINLINE __attribute__((noinline))
static unsigned char ua[N], ub[N], uc[N];
static int ia[N], ib[N];
static short sa[N], sb[N];
static double da[N], db[N];

// Three byte pointers: one add a pass.
// CHECK-LABEL: .avg:
// CHECK:       mtctr
// CHECK:     [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT:  lbz
// CHECK-NEXT:  lbzx
// CHECK:       stbx
// CHECK-NEXT:  addi
// CHECK-NEXT:  bdnz 0, [[LOOP]]
// OFF-LABEL:   .avg:
// OFF:         stb {{%r[0-9]+}},0(
// OFF:         .size .avg,
NOINLINE void avg(unsigned char *d, const unsigned char *a, const unsigned char *b, int n) {
  for (int i = 0; i < n; i++) d[i] = (unsigned char)((a[i] + b[i] + 1) >> 1);
}

// Words, the second array below the first: a negative distance.
// CHECK-LABEL: .madd:
// CHECK:       lwax
// CHECK:       .size .madd,
NOINLINE void madd(int *d, const int *s, int k, int n) {
  for (int i = 0; i < n; i++) d[i] = d[i] * k + (s[i] ^ 0x55);
}

// Both pointers are read after the loop (n may be 0).
NOINLINE long copy_halves(short *d, const short *s, int n) {
  while (n-- > 0) *d++ = (short)(*s++ + 1);
  return (long)(d - sb) * 1000 + (long)(s - sa);
}

// Walking down, doubles, in a loop that keeps its compare.
// CHECK-LABEL: .rev:
// CHECK:       stfdx
// CHECK:       .size .rev,
NOINLINE double rev(double *d, const double *s, int n) {
  double t = 0;
  for (int i = n - 1; i >= 0; i--) { d[i] = s[i] * 2.0; t += d[i]; }
  return t;
}

// Loops of several blocks: the accesses before the branch and the store
// after it go through the leader too.
// CHECK-LABEL: .sad:
// CHECK:       lbzx
// CHECK:       .size .sad,
NOINLINE int sad(const unsigned char *a, const unsigned char *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return s;
}
// CHECK-LABEL: .clamp_add:
// CHECK:       lhax
// CHECK:       sthx
// CHECK:       .size .clamp_add,
NOINLINE void clamp_add(short *d, const short *s, const short *t, int n) {
  for (int i = 0; i < n; i++) {
    int v = s[i] + t[i];
    d[i] = (short)(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
  }
}

// Two displacements through one pointer: it keeps its add.
NOINLINE int pairs(const int *a, const int *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] * (b[2 * i] - b[2 * i + 1]);
  return s;
}

// Different steps (bytes and words): nothing shared.
NOINLINE unsigned mixed(const unsigned char *c, const int *w, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) h = h * 33 + c[i] + (unsigned)w[i];
  return h;
}

// The second pointer is also compared: it keeps its add.
NOINLINE int until(const int *a, const int *b, const int *stop) {
  int s = 0;
  do { s += *a++ - *b; } while (++b != stop);
  return s;
}

int main(void) {
  for (int i = 0; i < N; i++) {
    ua[i] = (unsigned char)(i * 29 + 3); ub[i] = (unsigned char)(250 - i * 7);
    ia[i] = i * 1000 - 7; ib[i] = 3 - i * i;
    sa[i] = (short)(i * 311 - 4000); da[i] = i * 0.25 - 3;
  }
  avg(uc, ua, ub, N);
  avg(uc + 3, uc, ub + 1, 10);
  unsigned h = 0;
  for (int i = 0; i < N; i++) h = h * 31 + uc[i];
  printf("avg %u\n", h);
  madd(ib + 2, ia, 5, N - 2);
  madd(ia, ib + 1, -3, N - 1);
  h = 0;
  for (int i = 0; i < N; i++) h = h * 31 + (unsigned)ia[i] + (unsigned)ib[i];
  printf("madd %u\n", h);
  printf("halves %ld %ld %ld %d %d\n", copy_halves(sb, sa, N), copy_halves(sb + 5, sa + 1, 0),
         copy_halves(sb + 1, sa + 20, 7), sb[3], sb[N - 1]);
  printf("rev %g %g %g\n", rev(db, da, N), rev(db + 1, db, 5), db[2]);
  printf("sad %d %d\n", sad(ua, ub, N), sad(ub + 3, ua, N - 3));
  for (int i = 0; i < N; i++) sb[i] = (short)(i * 2001 - 30000);
  clamp_add(sb + 1, sa, sb, N - 1);
  h = 0;
  for (int i = 0; i < N; i++) h = h * 31 + (unsigned)sb[i];
  printf("clamp %u\n", h);
  printf("pairs %d\n", pairs(ia, ib, N / 2));
  printf("mixed %u\n", mixed(ua, ib, N));
  printf("until %d\n", until(ia, ib, ib + 9));
  return 0;
}
