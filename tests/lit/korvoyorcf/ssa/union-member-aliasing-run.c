// An access through a member of a union may meet an access of any type
// the union holds, as the reference compiler takes type punning through a
// union: u->i read after a store through a short pointer into the union
// was taken from before the store at -O2 (int and short judged apart).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O2 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3" "-Os"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

#define NI __attribute__((noinline))

union U { int i; short s; float f; };
struct W { int tag; union U u; };

NI int store_between(union U *u, short *p) { u->i = 0x10002; *p = 7; return u->i; }
NI int nested(struct W *w, short *p) { w->u.i = 0x30004; *p = 9; return w->u.i; }
NI short read_between(union U *u, int *p) { short a = u->s; *p = 0x50006; return (short)(u->s - a); }
NI float float_member(union U *u, int *p) { u->f = 1.0f; *p = 0x40000000; return u->f; }

int main(void) {
  union U u;
  struct W w;
  printf("%x\n", store_between(&u, &u.s));
  printf("%x\n", nested(&w, &w.u.s));
  u.i = 0x10001;
  printf("%d\n", read_between(&u, &u.i));
  printf("%g\n", float_member(&u, &u.i));
  return 0;
}
