// Inter-procedural register use (-Xira) takes only routines no other
// unit's copy can replace at link time: a file-local routine in a linkonce
// section is one the linker may swap for another object's section of that
// name, so its callers assume it destroys every call-clobbered register
// and keep their values in preserved ones. -Xlinkoncesafe (on the command
// line or by a pragma ahead of the file's declarations) vouches for such
// routines: their callers then keep values in the registers they leave
// alone. The code runs the same either way.
// REQUIRES: qemu-ppc64
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xira -tt14,0x4000 -I%S/../../../e2e/include -s %t.s %s > %t.trace
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xira -Xlinkoncesafe -tt14,0x4000 -I%S/../../../e2e/include -s %t.safe.s %s > %t.safe.trace
// RUN: printf '#pragma control linkoncesafe=1\n#include "%s"\n' > %t.pragma.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xira -I%S/../../../e2e/include -s %t.pragma.s %t.pragma.c
// RUN: FileCheck --check-prefix=TRACE --input-file=%t.trace %s
// RUN: FileCheck --check-prefix=SAFETRACE --input-file=%t.safe.trace %s
// RUN: FileCheck --check-prefix=OPEN --input-file=%t.s %s
// RUN: FileCheck --check-prefix=SAFE --input-file=%t.safe.s %s
// RUN: FileCheck --check-prefix=SAFE --input-file=%t.pragma.s %s
// TRACE:     Procedure "sq" is OPEN and NOTUNIQUE
// TRACE:     Procedure "mid" is CLOSED and UNIQUE
// SAFETRACE: Procedure "sq" is CLOSED and UNIQUE
// SAFETRACE: Procedure "mid" is CLOSED and UNIQUE
// OPEN-LABEL: .mid:
// OPEN:       std %r31,
// OPEN:       bl .sq
// OPEN-LABEL: .size .mid
// SAFE-LABEL: .mid:
// SAFE-NOT:   %r31
// SAFE:       bl .sq
// SAFE-NOT:   %r31
// SAFE:       .size .mid
// RUN: for o in -Xira "-Xira -Xlinkoncesafe"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='-O2 $o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s"; done > %t.out
// RUN: FileCheck --check-prefix=OUT --input-file=%t.out %s
// OUT-COUNT-2: 47 435 -9
#include <stdio.h>

__attribute__((noinline, section(".gnu.linkonce.t.sq"))) static int sq(int x) { return x * x; }
__attribute__((noinline)) static int mid(int a, int b) {
  int t = a * 7 + b;
  return sq(a) + t * sq(b) + t;
}
int use(int a, int b) { return mid(a, b) + 1; }

int main(void) {
  printf("%d %d %d\n", use(1, 2), use(3, 4), use(-2, 0));
  return 0;
}
