// With -Xretpts=0 every return block has its own epilogue; when optimising,
// a return block that no call can have passed through returns through the
// link register the routine was entered with: its epilogue reloads no r0
// and moves nothing into the link register.  A return block reached after
// a call (along a branch, a loop, a switch table) restores it; without
// optimisation, or with the common return, every epilogue does.  The
// program prints what the reference build prints along each path.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xretpts=0 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xretpts=0 -s %t/o0.s %s
// RUN: FileCheck --check-prefix=ALL %s < %t/o0.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2 -Xretpts=0" "-O3 -Xretpts=0" "-Xreg=2 -Xmopt=1 -Xretpts=0" "-O2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2 -Xretpts=0: same
// RAN-NEXT: -O3 -Xretpts=0: same
// RAN-NEXT: -Xreg=2 -Xmopt=1 -Xretpts=0: same
// RAN-NEXT: -O2: same

#include <stdio.h>

int g(int v) {
  printf("g(%d)\n", v);
  return v * 3;
}

// The early return comes before the call (g may be inlined: its printf
// is the call).
int early(int n) {
  if (n <= 0) return -n;
  return g(n) + 1;
}
// CHECK-LABEL: .early:
// CHECK:       mflr %r0
// CHECK-NOT:   mtlr
// CHECK:       bclr 20,0
// CHECK:       bl .{{[a-z]+}}
// CHECK:       ld %r0,
// CHECK-NEXT:  mtlr %r0
// CHECK:       bclr 20,0
// CHECK-NEXT:  .size .early
// ALL-LABEL:   .early:
// ALL:         mtlr %r0
// ALL:         bclr 20,0
// ALL:         mtlr %r0
// ALL:         bclr 20,0
// ALL-NEXT:    .size .early

// The loop's exit joins the path that skipped it: that return restores.
int loop(const int *p, int n) {
  int s = 0;
  if (!p) return -1;
  for (int i = 0; i < n; ++i) s += g(p[i]);
  return s;
}
// CHECK-LABEL: .loop:
// CHECK-NOT:   mtlr
// CHECK:       bclr 20,0
// CHECK:       bl .{{[a-z]+}}
// CHECK:       mtlr %r0
// CHECK:       bclr 20,0
// CHECK-NEXT:  .size .loop

// Cases of a switch, some calling, each returning on its own.
int cases(int k) {
  switch (k) {
    case 0: return 10;
    case 1: return g(1);
    case 2: return 12;
    case 3: return g(3) + g(4);
    case 4: return 14;
    default: return k;
  }
}

int main(void) {
  static const int a[3] = {1, 2, 3};
  int k;
  printf("%d %d %d\n", early(-4), early(0), early(5));
  printf("%d %d %d\n", loop(0, 3), loop(a, 0), loop(a, 3));
  for (k = -1; k < 7; ++k) printf("case %d: %d\n", k, cases(k));
  return 0;
}
