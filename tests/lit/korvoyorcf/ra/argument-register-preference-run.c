// A value passed to a call in an argument register is given that register
// by global allocation when nothing else holds it where the value lives:
// computed in place, it needs no copy before the call, and the values
// passed beside it are not moved through the stack to free their
// registers (arguments made in several blocks, as the compares here make
// them, were stored and reloaded around the last copies).  The programs
// print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck --check-prefix=O2 %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xreg=2 -Xmopt=1 -s %t/ra.s %s
// RUN: FileCheck --check-prefix=RA %s < %t/ra.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-Xreg=2 -Xmopt=1" "-O1 -Xreg=2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O1 -Xreg=2: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE void show(int a, int b, int c, int d, int e, int f) { printf("%d %d %d %d %d %d\n", a, b, c, d, e, f); }
NOINLINE void showd(double x, double y, int k) { printf("%g %g %d\n", x, y, k); }

// Without the SSA optimiser the last two compares' values are made in r7
// and r8 (r6 holds j where the first is made); at -O2 every argument is
// made in its register.
// O2-LABEL: {{^}}.compares:
// O2:       ..L.{{[0-9]+}}:
// O2-NOT:   {{^}}	or	
// O2-NOT:   (%sp)
// O2:       bl	.show
// RA-LABEL: {{^}}.compares:
// RA:       ..L.{{[0-9]+}}:
// RA:       ..L.{{[0-9]+}}:
// RA-NOT:   {{(stw|lwa)}}	%r{{[0-9]+}},{{[0-9]+}}(%sp)
// RA-NOT:   {{^}}	or	%r{{[78]}},
// RA:       bl	.show
NOINLINE void compares(const int *a, const signed char *b, int i, int j) {
  show(a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
}

// Values passed and used again after the call stay where the call leaves
// them alone.
NOINLINE int kept(int x, int y) {
  int s = x > y ? x - y : y - x, t = x < 0 ? -x : x;
  show(s, t, x, y, s + t, 0);
  return s * 3 + t;
}

// One argument is another call's result.
NOINLINE void nested(int x, int y) {
  int p = x > y ? x : y, q = x < y ? x : y;
  show(q, p, kept(p, q), q > 0, p > 0, 7);
}

NOINLINE void floats(double u, double v, int n) {
  double m = u > v ? u : v, l = u < v ? u : v;
  showd(l, m, n > 2 ? n : 2);
}

int main(void) {
  int a[3] = {-30000, 7, 40000};
  signed char b[3] = {-100, 0, 127};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) compares(a, b, i, j);
  printf("%d\n", kept(3, -9));
  nested(4, -2);
  nested(-5, 8);
  floats(1.5, -2.25, 9);
  floats(-1.0, 3.0, 1);
  return 0;
}
