// __declspec(safebuffers) keeps the stack protector (-Xssp) out of the
// routine it marks, also of a static routine emitted at the end of the file;
// the others still get it. Before, the declaration specifier was accepted
// and the check inserted all the same.
// RUN: %korvoyorcf --microsoft -Xssp=all -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf --microsoft -Xssp=all -O2 -s %t.o2.s %s
// RUN: FileCheck %s < %t.o2.s
void use(char *);
// CHECK-LABEL: ._Z4safev:
// CHECK-NOT:   tw 24,
// CHECK-LABEL: ._Z7guardedv:
// CHECK:       tw 24,
// CHECK-LABEL: ._ZL11static_safev:
// CHECK-NOT:   tw 24,
// CHECK:       .size ._ZL11static_safev
__declspec(safebuffers) int safe(void) { char b[64]; use(b); return b[3]; }
static __declspec(safebuffers) __declspec(noinline) int static_safe(void) { char b[16]; use(b); return b[1]; }
int guarded(void) { char c[8]; use(c); return c[1] + static_safe(); }
