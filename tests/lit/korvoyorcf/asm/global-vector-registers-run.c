// Global register variables in vector registers v20 and v31, run under
// qemu and compared with the GNU build of the same source (which needs
// -maltivec and a processor with vector registers under qemu; the
// reference script has neither, so the GNU build is made here): callees
// change them, callers see the change, and a routine with more live
// vectors than the volatile registers hold leaves them alone; an asm
// statement reads and writes one as an operand.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -maltivec -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: for o in "-O0" "-O1" "-O1 -Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='-Xaltivec=1 $o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours.out && \
// RUN:   diff %t/ref.out %t/ours.out && echo "$o: same"; \
// RUN: done > %t/runs.out
// RUN: FileCheck %s < %t/runs.out
// CHECK:      -O0: same
// CHECK-NEXT: -O1: same
// CHECK-NEXT: -O1 -Xreg=2 -Xmopt=1: same

#include <stdio.h>

register vector signed int acc __asm__("v20");
register vector float scale __asm__("v31");

union vi { vector signed int v; int i[4]; };
union vf { vector float v; float f[4]; };

__attribute__((noinline)) static void bump(vector signed int d) { acc = acc + d; }
__attribute__((noinline)) static vector float mul(vector float x) { return x * scale; }
__attribute__((noinline)) static int pressure(int k) {
  /* More live vectors than the volatile registers hold, across a call. */
  vector signed int a = {k, 1, 2, 3}, b = a + a, c = b + a, d = c + b, e = d + c, f = e + d, g = f + e, h = g + f;
  vector signed int i = h + g, j = i + h, l = j + i, m = l + j, n = m + l, o = n + m, p = o + n, q = p + o;
  vector signed int r = q + p, s = r + q, t = s + r, u = t + s, w = u + t, x = w + u, y = x + w, z = y + x;
  bump(a);
  union vi sum;
  sum.v = a + b + c + d + e + f + g + h + i + j + l + m + n + o + p + q + r + s + t + u + w + x + y + z;
  return sum.i[0] + sum.i[3];
}

int main(void) {
  acc = (vector signed int){1, 2, 3, 4};
  scale = (vector float){2.0f, 0.5f, -1.0f, 4.0f};
  for (int k = 0; k < 5; ++k) bump((vector signed int){k, -k, 2 * k, 100});
  int p = pressure(7);
  /* As an asm operand, read and written. */
  __asm__("vadduwm %0,%0,%1" : "+v"(acc) : "v"((vector signed int){1000, 0, 0, -1000}));
  union vf m;
  m.v = mul((vector float){1, 2, 3, 4});
  union vi a;
  a.v = acc;
  printf("%d %d %d %d\n", a.i[0], a.i[1], a.i[2], a.i[3]);
  printf("%g %g %g %g\n", m.f[0], m.f[1], m.f[2], m.f[3]);
  printf("%d\n", p);
  return 0;
}
