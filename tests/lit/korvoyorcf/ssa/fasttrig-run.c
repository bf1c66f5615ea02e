// -Xfasttrig: the SSA optimiser replaces floorf and ceilf by a truncation
// through a doubleword integer (fctidz, fcfid) and conditional moves
// (fsel), and sinf and cosf by a polynomial approximation of the cosine
// on the fraction of x / 2pi (sin x as cos(x - pi/2)); without it they
// stay calls. Set on the command line or by a pragma for the routines
// after it. Run on values of both signs, whole and not, the results agree
// with the reference build's to the digits printed (zeros printed without
// their sign: the fast forms give +0 where the library gives -0).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/plain.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xfasttrig -s %t/fast.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -DPRAGMA -s %t/pragma.s %s
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t/plain.s %s
// RUN: FileCheck --check-prefix=FAST --input-file=%t/fast.s %s
// RUN: FileCheck --check-prefix=PRAGMA --input-file=%t/pragma.s %s
// PLAIN-LABEL: .fl:
// PLAIN:       bl .floorf
// PLAIN-LABEL: .co:
// PLAIN:       bl .cosf
// FAST-LABEL:  .fl:
// FAST-NOT:    {{[[:space:]]}}bl{{[[:space:]]}}
// FAST:        fctidz
// FAST-NEXT:   fcfid
// FAST-NEXT:   frsp
// FAST:        fsel
// FAST:        fsel
// FAST-LABEL:  .ce:
// FAST-NOT:    {{[[:space:]]}}bl{{[[:space:]]}}
// FAST:        fsel
// FAST-LABEL:  .co:
// FAST-NOT:    {{[[:space:]]}}bl{{[[:space:]]}}
// FAST:        fctidz
// FAST-LABEL:  .si:
// FAST-NOT:    {{[[:space:]]}}bl{{[[:space:]]}}
// FAST:        .size .si
// PRAGMA-LABEL: .ce:
// PRAGMA:       bl .ceilf
// PRAGMA-LABEL: .co:
// PRAGMA-NOT:   {{[[:space:]]}}bl{{[[:space:]]}}
// PRAGMA:       .size .co
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2 -Xfasttrig" "-O3 -Xfasttrig" "-O2 -DPRAGMA"; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN --input-file=%t/runs %s
// RAN:      -O2 -Xfasttrig: same
// RAN-NEXT: -O3 -Xfasttrig: same
// RAN-NEXT: -O2 -DPRAGMA: same
#include <math.h>
#include <stdio.h>

__attribute__((noinline)) float fl(float x) { return floorf(x); }
__attribute__((noinline)) float ce(float x) { return ceilf(x); }
#ifdef PRAGMA
#pragma control fasttrig=1
#endif
__attribute__((noinline)) float co(float x) { return cosf(x); }
__attribute__((noinline)) float si(float x) { return sinf(x); }

int main(void) {
  static const float v[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.25f, -2.25f, 3.0f, -7.75f, 100.5f, -4.0f, 6.0f, 0.1f,
                            -12.3f, 1000.25f};
  for (unsigned i = 0; i < sizeof v / sizeof v[0]; i++)
    printf("%g: %g %g %.2f %.2f\n", v[i], fl(v[i]) + 0.0f, ce(v[i]) + 0.0f, co(v[i]) + 0.0f, si(v[i]) + 0.0f);
  return 0;
}
