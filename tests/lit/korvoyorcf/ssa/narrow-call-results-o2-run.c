// Calls returning char, unsigned char, short, unsigned short and bool come
// back extended to the whole register; the optimiser drops the extension
// the caller made after them. Their results (values at and beyond each
// type's limits, negative chars and shorts) are used as ints, widened to
// long long, used as indexes, compared, divided, shifted, passed on,
// converted to unsigned and back, merged at joins and kept across other
// calls. The callees are in another unit at -O2, where their own
// extensions come just before the returns (at -O0 in
// narrow-call-results-run.c). Diffed with the reference build at -O2 and
// -O3.
// UNIT: Inputs/narrow-call-results-callees.c -O2
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
#include "Inputs/narrow-call-results-main.h"
