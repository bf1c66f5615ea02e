// Signed and unsigned halfword elements in the loops the vector controls
// move into vector registers: sums, counts, minima and maxima, products,
// branches on compares, conversions to wider, narrower and float types.
// A signed element must be loaded sign-extended and an unsigned one
// zero-extended on every path (scalar and element loads). Every result is
// diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3" "-O2 -Xautovecreg=3" "-O2 -Xusevectors -Xautovecreg=2" "-O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp" "-O3 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// The halfwords do go through vector registers:
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp -I%S/../../../e2e/include -s %t/v.s %s
// RUN: FileCheck %s < %t/v.s
// CHECK: lvehx
#include <stdio.h>
#define N 203
short s[N], s2[N];
unsigned short u[N], u2[N];
int wi[N];
unsigned wu[N];
long long wl[N];
double wd[N];
signed char sc[N];
unsigned char uc[N];

__attribute__((noinline)) int sum_s(const short *a, int n) {
  int t = 0;
  for (int i = 0; i < n; i++) t += a[i];
  return t;
}
__attribute__((noinline)) unsigned sum_u(const unsigned short *a, int n) {
  unsigned t = 0;
  for (int i = 0; i < n; i++) t += a[i];
  return t;
}
__attribute__((noinline)) long long sum_sl(const short *a, int n) {
  long long t = 0;
  for (int i = 0; i < n; i++) t += a[i];
  return t;
}
__attribute__((noinline)) int count_neg(const short *a, int n) {
  int c = 0;
  for (int i = 0; i < n; i++) c += a[i] < 0;
  return c;
}
__attribute__((noinline)) int count_big(const unsigned short *a, int n) {
  int c = 0;
  for (int i = 0; i < n; i++) c += a[i] > 40000;
  return c;
}
__attribute__((noinline)) int max_s(const short *a, int n) {
  int m = -100000;
  for (int i = 0; i < n; i++) m = a[i] > m ? a[i] : m;
  return m;
}
__attribute__((noinline)) int min_u(const unsigned short *a, int n) {
  int m = 100000;
  for (int i = 0; i < n; i++) m = a[i] < m ? a[i] : m;
  return m;
}
__attribute__((noinline)) void widen(int n) {
  for (int i = 0; i < n; i++) {
    wi[i] = s[i];
    wu[i] = u[i];
    wl[i] = s[i] * 3;
    wd[i] = s[i] + u[i];
  }
}
__attribute__((noinline)) void narrow(int n) {
  for (int i = 0; i < n; i++) {
    s2[i] = (short)(wi[i] * 7);
    u2[i] = (unsigned short)(s[i] - 5);
    sc[i] = (signed char)s[i];
    uc[i] = (unsigned char)u[i];
  }
}
__attribute__((noinline)) void arith(int n) {
  for (int i = 0; i < n; i++) {
    s2[i] = s[i] >> 3;
    u2[i] = u[i] >> 3;
    wi[i] = s[i] * u[i];
    wu[i] = (unsigned)s[i] / 7u + u[i] % 9;
  }
}
__attribute__((noinline)) int dot(const short *a, const short *b, int n) {
  int t = 0;
  for (int i = 0; i < n; i++) t += a[i] * b[i];
  return t;
}
__attribute__((noinline)) int eqs(const short *a, const unsigned short *b, int n) {
  int c = 0;
  for (int i = 0; i < n; i++) c += a[i] == b[i];
  return c;
}
__attribute__((noinline)) int branches(const short *a, const unsigned short *b, int n) {
  int c = 0;
  for (int i = 0; i < n; i++) {
    if (a[i] < -5) c += 3;
    if (b[i] >= 60000) c += 5;
    if (a[i] == b[i]) c += 7;
    if (a[i] > (short)b[i]) c++;
  }
  return c;
}
__attribute__((noinline)) float floats(const short *a, const unsigned short *b, int n) {
  float t = 0;
  for (int i = 0; i < n; i++) {
    float f = a[i], g = b[i];
    t += f * 0.5f - g * 0.25f;
    if (f < g) t -= 1.0f;
  }
  return t;
}
int main(void) {
  unsigned x = 12345;
  for (int i = 0; i < N; i++) {
    x = x * 1103515245u + 12345u;
    s[i] = (short)(x >> 9);
    u[i] = (unsigned short)(x >> 13);
  }
  s[0] = -32768; s[1] = 32767; u[2] = 65535; u[3] = 32768; s[4] = -1; u[5] = 0;
  for (int n = 0; n <= N; n += 29) {
    printf("%d %u %lld %d %d %d %d %d %d %d %g\n", sum_s(s, n), sum_u(u, n), sum_sl(s, n), count_neg(s, n),
           count_big(u, n), max_s(s, n), min_u(u, n), dot(s, s2, n), eqs(s, u, n), branches(s, u, n),
           floats(s, u, n));
  }
  widen(N);
  narrow(N);
  long long h = 0;
  for (int i = 0; i < N; i++) h = h * 31 + wi[i] + wu[i] + wl[i] + (long long)wd[i] + s2[i] + u2[i] + sc[i] + uc[i];
  printf("%lld\n", h);
  arith(N);
  h = 0;
  for (int i = 0; i < N; i++) h = h * 31 + s2[i] + u2[i] + wi[i] + wu[i];
  printf("%lld %d\n", h, dot(s, s2, N));
  return 0;
}
