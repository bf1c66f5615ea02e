// Accesses through a "may_alias" type alias every other access, wherever
// the mark is: on a structure reached through a typedef (w->v of a
// may_alias structure), on a member's typedef, on an array's element, on
// a structure copied whole. The mark was on a qualified copy or typedef
// that the type-based test strips first, so -O2 kept a float across the
// store that rewrote its bytes and reused a load across a float store.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O1" "-O2" "-O3" "-Os" "-O2 -tc165 -Xmopt=4"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

#define NI __attribute__((noinline))

typedef struct __attribute__((may_alias)) { unsigned v; int w; } WA;
typedef unsigned __attribute__((may_alias)) au;
struct M { au v; int w; };

// A const access of the member first: its qualified type is made then.
NI unsigned peek(const WA *w) { return w->v; }
NI unsigned peek_member(const struct M *m) { return m->v; }

NI float store_through(float *pf, WA *w) { *pf = 1.0f; w->v = 0x40400000u; return *pf; }
NI float store_member(float *pf, struct M *m) { *pf = 1.0f; m->v = 0x40800000u; return *pf; }
NI float store_element(float *pf, au *a) { *pf = 1.0f; a[0] = 0x40a00000u; return *pf; }
NI float load_through(float *pf, WA *w) { unsigned a = w->v; *pf = 2.0f; return (float)(w->v - a); }
NI float copy_whole(float *pf, WA *m, WA *src) { *pf = 1.0f; *m = *src; return *pf; }
NI float copy_with_member(float *pf, struct M *m, struct M *src) { *pf = 1.0f; *m = *src; return *pf; }

int main(void) {
  float f[2] = {0, 0};
  WA cw = {1, 2};
  struct M cm = {3, 4};
  WA s = {0x40c00000u, 5};
  struct M t = {0x40e00000u, 6};
  printf("%u %u\n", peek(&cw), peek_member(&cm));
  printf("%g\n", store_through(f, (WA *)f));
  printf("%g\n", store_member(f, (struct M *)f));
  printf("%g\n", store_element(f, (au *)f));
  f[0] = 1.0f;
  printf("%g\n", load_through(f, (WA *)f));
  printf("%g\n", copy_whole(f, (WA *)f, &s));
  printf("%g\n", copy_with_member(f, (struct M *)f, &t));
  return 0;
}
