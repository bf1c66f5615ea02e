// Subnormal floats under -Xautovecreg and -Xusevectors: the vector unit
// runs in its non-IEEE mode (VSCR[NJ] set, as the system starts it) and
// flushes subnormal operands and results to zero, so float adds,
// subtracts, multiplies, multiply-subtracts and compares stay on the
// scalar unit unless fast math allows the difference. Sums, differences,
// products and quotients with subnormal operands or results, compares
// against zero of subnormal values (branches and selects), conversions to
// int, unsigned and double of values computed from subnormals, and from
// int and double: every result is diffed with the reference build at -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O3 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2 -Xautovecreg=3" "-O3 -Xautovecreg=3" "-O2 -Xusevectors=1" "-O3 -Xusevectors=1" "-O3 -Xusevectors=1 -Xautovecreg=2"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// No flushing vector float operation is made without fast math; with it
// (the documented fast mode) the arithmetic and the compares move.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O3 -Xautovecreg=3 -I%S/../../../e2e/include -s %t/v.s %s
// RUN: FileCheck --check-prefix=IEEE %s < %t/v.s
// IEEE-NOT: {{vaddfp|vsubfp|vmaddfp|vnmsubfp|vcmp[a-z]+fp|vsel}}
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O3 -Xautovecreg=3 -Xfastmath -I%S/../../../e2e/include -s %t/f.s %s
// RUN: FileCheck --check-prefix=FAST %s < %t/f.s
// FAST-LABEL: .add:
// FAST: vaddfp
// FAST-LABEL: .sub:
// FAST: vsubfp
// FAST-LABEL: .gt:
// FAST: vcmpgtfp.
#include <stdio.h>

#define NI __attribute__((noinline))

typedef union { float f; unsigned u; } bits_t;
static unsigned fb(float f) { bits_t b; b.f = f; return b.u; }

volatile float vs = 1e-40f;    /* subnormal */
volatile float vn = 1.5e-38f;  /* normal, near the bottom */
volatile float vm = 1.4e-38f;
volatile float vz = 0.0f;
volatile float vt = 1e-20f;    /* its square is subnormal */
volatile float vbig = 3e38f;
volatile float vs2 = 1.1e-38f; /* subnormal, near the top */
volatile double vd = 1e-40;

NI float add(float a, float b) { return a + b; }
NI float sub(float a, float b) { return a - b; }
NI float mul(float a, float b) { return a * b; }
NI float dvd(float a, float b) { return a / b; }
NI float msub(float a, float b, float c) { return c - a * b; }
NI int gt(float a, float b) { if (a + b > 0.0f) return 1; return 0; }
NI int lt(float a, float b) { if (a * b < 0.0f) return 1; return 0; }
NI int eq(float a, float b) { if (a - b == 0.0f) return 1; return 0; }
NI int ge(float a, float b) { if (a + b >= vn) return 1; return 0; }
NI float sel(float a, float b, float x, float y) { return a + b > 0.0f ? x : y; }
NI int toint(float a, float b) { return (int)(a * b); }
NI unsigned touns(float a, float b) { return (unsigned)(a * b); }
NI double todbl(float a, float b) { return (double)(a + b); }
NI float fromint(int i, float a) { return (float)i * a; }
NI float fromdbl(double d, float a) { return (float)d + a; }
NI void take(float x, float y) { printf("take %08x %08x\n", fb(x), fb(y)); }

int main(void) {
  float s = vs, s2 = vs2, n = vn, m = vm, z = vz, t = vt, big = vbig;
  printf("add %08x %08x %08x\n", fb(add(s, z)), fb(add(s, s)), fb(add(n, -m)));
  printf("sub %08x %08x %08x\n", fb(sub(n, m)), fb(sub(z, s)), fb(sub(s, z)));
  printf("mul %08x %08x %08x %08x\n", fb(mul(t, t)), fb(mul(s, 2.0f)), fb(mul(-s, 0.5f)), fb(mul(-t, z)));
  printf("div %08x %08x\n", fb(dvd(n, 4.0f)), fb(dvd(s, 3.0f)));
  printf("msub %08x %08x\n", fb(msub(t, t, z)), fb(msub(s, 1.0f, z)));
  printf("cmp %d %d %d %d %d %d\n", gt(s, z), gt(-s, z), lt(s, -1.0f), eq(s, z), eq(n, m), ge(s, n));
  printf("sel %08x %08x\n", fb(sel(s, z, 1.0f, 2.0f)), fb(sel(-s, z, 1.0f, 2.0f)));
  printf("int %d %d %u %d\n", toint(s2, big), toint(-s2, big), touns(s2, big), toint(s, big));
  printf("dbl %a %a\n", todbl(s, z), todbl(n, -m));
  printf("from %08x %08x %08x\n", fb(fromint(3, s)), fb(fromdbl(vd, z)), fb(fromdbl(-vd, s)));
  /* Values leaving through a conversion or an argument in main itself. */
  double d1 = s + z, d2 = n - m;
  int i1 = (int)((s2 + z) * big);
  printf("main %a %a %d %d\n", d1, d2, i1, s + z > 0.0f);
  take(s * 1.0f, n - m);
  if (s + z != 0.0f) printf("nonzero\n"); else printf("zero\n");
  if (t * t > 0.0f) printf("positive\n"); else printf("not positive\n");
  return 0;
}
