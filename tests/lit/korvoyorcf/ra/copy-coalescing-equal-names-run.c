// Globals equal under two names: a skip loop's pointer is the loop's
// variable and, beside it, the value the loop leaves (each way into the
// join copies the same value into both), and every definition of the one
// is a copy that makes it equal to the other.  Where it is read only
// while the two are equal its reads read the other, and its copies go:
// the loop steps one register, with no copy per iteration.  A pointer
// that lags one step behind (copied before the other moves on, read after
// it has) keeps its name.  Under -tt13,0x100 nothing is coalesced.  The
// programs print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,0x81 -s %t/on.s %s > %t/on.trace
// RUN: FileCheck %s < %t/on.trace
// RUN: FileCheck --check-prefix=ASM %s < %t/on.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,0x181 -s %t/off.s %s > %t/off.trace
// RUN: FileCheck --check-prefix=OFF %s < %t/off.trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -tt13,0x100" "-Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -tt13,0x100: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// OFF-NOT: has duplicate

#include <stdio.h>

static const char *src;

// main
// CHECK-LABEL: Begin Find_Globals
// CHECK-LABEL: Begin Find_Globals
// CHECK:       Global #{{[0-9]+ *}}is TN[[Q:[0-9]+]] (has duplicate TN[[P:[0-9]+]])
// CHECK-NEXT:  (Replace Exposed USEs of TN[[P]] with TN[[Q]])
// CHECK:       Find_Globals Completed
// The loop: load, compare, step, store; no copy.
// ASM-LABEL:   .skip:
// ASM:         [[LOOP:\.\.L\.[0-9]+]]:
// ASM-NEXT:    addi %r[[R:[0-9]+]],%r[[R]],1
// ASM-NEXT:    stw %r[[R]],src@l(
// ASM-NEXT:    lbz %r{{[0-9]+}},0(%r[[R]])
// ASM-NEXT:    cmpwi 0,
// ASM-NEXT:    beq 0, [[LOOP]] # bc 12,2
__attribute__((noinline)) static int skip(void) {
  while (*src == ' ') src++;
  if (*src == '(') { src++; return 1; }
  return *src == '-' ? 2 : 0;
}

// CHECK-LABEL: Begin Find_Globals
// CHECK-NOT:   has duplicate
// CHECK:       Find_Globals Completed
__attribute__((noinline)) static int lagging(const char *s) {
  const char *prev = s;
  while (*s == ' ') { prev = s; s++; }
  return (int)(s - prev) * 100 + *prev + *s;
}

int main(void) {
  static const char *texts[] = {"", "(", "  (x", "   -", "a", "      b", " ( -"};
  for (int i = 0; i < 7; i++) {
    src = texts[i];
    int k = skip();
    printf("%d %d %d\n", k, (int)(src - texts[i]), lagging(texts[i]));
  }
  return 0;
}
