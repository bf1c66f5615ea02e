// Search loops unrolled by a factor: the values computed in the body are
// substituted into the exit test, which a compare of the one part where its
// two sides differ guards, and are computed only on the way out; byte and
// halfword compares get a word loop in front while both arrays are
// word-aligned (the mapped word test when the test maps 0 and a power of
// two alike). Behaviour kept under qemu against the reference build: exits
// at every position, misaligned starts, bounds around the factor, signed
// bytes whose top bit looks like the mapped value, halfwords, and bodies the
// rewrite must leave alone (a value read after the loop, a value carried
// from the previous pass, a floating compare where +0 and -0 differ).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O1 -Xreg=2 -Xxopt=2 -Xunroll=8 -tt4,0x20 -s %t/a.s %s > %t/trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O1 -Xreg=2 -Xxopt=2 -Xunroll=4" "-O1 -Xreg=2 -Xxopt=2 -Xunroll=8" "-O1 -Xreg=2 -Xxopt=2 -Xunroll=1" \
// RUN:          "-O1 -Xreg=2 -Xmopt=1 -Xxopt=2 -Xunroll=3" "-O1 -Xreg=2 -Xxopt=2 -Xunroll=8 -tc58"; do \
// RUN:   sh -c "KORVO_RUN_TIMEOUT=60 KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; \
// RUN: done > %t/runs
// RUN: FileCheck %s < %t/runs
// CHECK: -O1 -Xreg=2 -Xxopt=2 -Xunroll=4: same
// CHECK-NEXT: -O1 -Xreg=2 -Xxopt=2 -Xunroll=8: same
// CHECK-NEXT: -O1 -Xreg=2 -Xxopt=2 -Xunroll=1: same
// CHECK-NEXT: -O1 -Xreg=2 -Xmopt=1 -Xxopt=2 -Xunroll=3: same
// CHECK-NEXT: -O1 -Xreg=2 -Xxopt=2 -Xunroll=8 -tc58: same
// Four loops are rewritten, each with a word loop; the others are left alone.
// TRACE-COUNT-4: XPRINT: RES
// TRACE-NOT: XPRINT: RES
#include <stdio.h>

/* Mapped: spaces count as nothing (8 words a pass at factor 8: bytes). */
int mapped(const unsigned char *a, const unsigned char *b, int n) {
  int i = 0, t, u;
  while (i < n) {
    t = a[i];
    u = b[i];
    if (t == 32) t = 0;
    if (u == 32) u = 0;
    if (t != u) goto found;
    i = i + 1;
  }
  return -1;
found:
  return i;
}

/* A larger compare: the plain word test. */
int scaled(const unsigned char *a, const unsigned char *b, int n) {
  int i = 0, t, u;
  while (i < n) {
    t = a[i];
    u = b[i];
    if (t * 3 + (t >> 2) != u * 3 + (u >> 2)) goto found;
    i = i + 1;
  }
  return -1;
found:
  return i;
}

/* Signed bytes: -128 has the bit of 128 but is never 128. */
int signed_bytes(const signed char *a, const signed char *b, int n) {
  int i = 0, t, u;
  while (i < n) {
    t = a[i];
    u = b[i];
    if (t == 128) t = 0;
    if (u == 128) u = 0;
    if (t != u) goto found;
    i = i + 1;
  }
  return -1;
found:
  return i;
}

/* Halfwords, mapped 0 to 4. */
int halves(const short *a, const short *b, int n) {
  int i = 0, t, u;
  while (i < n) {
    t = a[i];
    u = b[i];
    if (t == 0) t = 4;
    if (u == 0) u = 4;
    if (t != u) goto found;
    i = i + 1;
  }
  return -1;
found:
  return i;
}

/* t is read after the loop: not rewritten. */
int read_after(const unsigned char *a, const unsigned char *b, int n) {
  int i = 0, t = 5, u;
  while (i < n) {
    t = a[i];
    u = b[i];
    if (t * 3 + (t >> 2) != u * 3 + (u >> 2)) goto found;
    i = i + 1;
  }
  return t * 1000 + i;
found:
  return -i;
}

/* s carries the previous pass's value: not rewritten. */
int carried(const unsigned char *a, const unsigned char *b, int n) {
  int i = 0, s = 0, t, u;
  while (i < n) {
    t = a[i] + s;
    s = t & 1;
    u = b[i];
    if (t * 3 + (t >> 2) != u * 3 + (u >> 2)) goto found;
    i = i + 1;
  }
  return -1;
found:
  return i;
}

/* Floating: +0 == -0, while 1/x tells them apart. */
int floating(const double *a, const double *b, int n) {
  int i = 0;
  double t, u;
  while (i < n) {
    t = a[i];
    u = b[i];
    if ((1.0 / t > 0.0) * 3 + 1 != (1.0 / u > 0.0) * 3 + 1) goto found;
    i = i + 1;
  }
  return -1;
found:
  return i;
}

static unsigned char ua[160], ub[160];
static signed char sa[160], sb[160];
static short ha[160], hb[160];
static unsigned char ca[160];

int main(void) {
  static const int lengths[] = {0, 3, 4, 7, 8, 9, 16, 31, 64, 100};
  for (unsigned l = 0; l < sizeof lengths / sizeof lengths[0]; ++l) {
    int n = lengths[l];
    for (int start = 0; start < 4; ++start) {
      for (int i = 0; i < 160; ++i) {
        ua[i] = (unsigned char)(i % 3 ? 32 : 0);
        ub[i] = (unsigned char)(i % 5 ? 0 : 32);
        sa[i] = (signed char)(i % 7 ? 0 : -128);
        sb[i] = 0;
        ha[i] = (short)(i % 4 ? 0 : 4);
        hb[i] = (short)(i % 6 ? 4 : 0);
        ca[i] = (unsigned char)(i * 7 % 5);
      }
      int m = n - start < 0 ? 0 : n - start;
      printf("n=%d s=%d: %d %d %d %d %d %d |", n, start, mapped(ua + start, ub + start, m),
             scaled(ua + start, ua + start, m), signed_bytes(sa + start, sb + start, m),
             halves(ha + start, hb + start, m), read_after(ua + start, ua + start, m),
             carried(ca + start, ca + start, m));
      for (int at = start; at < start + m; at += 3) {
        unsigned char saved = ub[at];
        ub[at] = 7;
        short hs = hb[at];
        hb[at] = -4;
        printf(" %d/%d/%d", mapped(ua + start, ub + start, m), scaled(ua + start, ub + start, m),
               halves(ha + start, hb + start, m));
        ub[at] = saved;
        hb[at] = hs;
      }
      printf("\n");
    }
  }
  double da[8] = {1, 2, 0.0, 4, 5, 6, 7, 8}, db[8] = {1, 2, -0.0, 4, 5, 6, 7, 8};
  printf("floating %d\n", floating(da, db, 8));
  return 0;
}
