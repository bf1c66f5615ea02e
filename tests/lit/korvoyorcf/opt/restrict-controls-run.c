// Two pointer parameters, one of them restrict-qualified, reach different
// objects: a value stored through one is not reloaded after a store
// through the other (as gcc -O2 does). Control restrict=0 turns that off;
// paramrestrict takes every pointer parameter as restrict; both per
// routine, on the command line and by "#pragma control". restrict=2
// (restrict pointers overlap nothing at all) still stops "not available
// yet". The program (whose parameters overlap only where paramrestrict is
// off) gives gcc's results at every setting.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: for o in "" -Xrestrict=0 -Xparamrestrict -DPRAGMAS; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 $o -s a.s %s && \
// RUN:   echo "${o:-default}:" && awk '/^\.[a-z_]+:$/ {r=$0} /^\.(add|main|around):$/ {r=""} r && /^\tlwa?z?\t%%r3,/ {print "  " r " reloads"}' a.s; \
// RUN: done > loads.out
// RUN: FileCheck --check-prefix=LOADS --input-file=loads.out %s
// LOADS:      default:
// LOADS-NEXT:   .plain: reloads
// LOADS-NEXT:   .member: reloads
// LOADS-NEXT: -Xrestrict=0:
// LOADS-NEXT:   .restricted: reloads
// LOADS-NEXT:   .plain: reloads
// LOADS-NEXT:   .restricted_member: reloads
// LOADS-NEXT:   .member: reloads
// LOADS-NEXT: -Xparamrestrict:
// LOADS-NEXT: -DPRAGMAS:
// LOADS-NEXT:   .restricted: reloads
// LOADS-NEXT:   .plain: reloads
// LOADS-NEXT:   .member: reloads
// LOADS-EMPTY:
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xrestrict=2 -s a.o %s 2> two.err
// RUN: FileCheck --check-prefix=TWO --input-file=two.err %s
// TWO: korvoyorcf: the control -Xrestrict is not available yet
//
// RUN: %S/../../../e2e/run-ref.sh %s > ref.out
// RUN: for o in -O0 -O2 "-O2 -Xrestrict=0" "-O2 -Xparamrestrict" "-O2 -DPRAGMAS"; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > ours.out && \
// RUN:   diff ref.out ours.out && echo "$o: same"; done > runs.out
// RUN: FileCheck --check-prefix=RAN --input-file=runs.out %s
// RUN: FileCheck --check-prefix=OUT --input-file=ref.out %s
// RAN:      -O0: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O2 -Xrestrict=0: same
// RAN-NEXT: -O2 -Xparamrestrict: same
// RAN-NEXT: -O2 -DPRAGMAS: same
// OUT: 1 1 4 4 7 6 8 15 18 1 5 4{{$}}
#include <stdio.h>

struct pair { int x, y; };

#ifdef PRAGMAS
#pragma control restrict=0
#endif
int restricted(int *restrict a, int *b) {
  *a = 1;
  *b = 2;
  return *a;
}
#ifdef PRAGMAS
#pragma control restrict=1
#endif

int plain(int *a, int *b) {
  *a = 1;
  *b = 2;
  return *a;
}

#ifdef PRAGMAS
#pragma control paramrestrict=1
#endif
int restricted_member(struct pair *restrict p, int *b) {
  p->y = 4;
  *b = 5;
  return p->y;
}
#ifdef PRAGMAS
#pragma control paramrestrict=0
#endif

int member(struct pair *p, int *b) {
  p->y = 4;
  *b = 5;
  return p->y;
}

// Sums through restrict pointers: the loop's loads and stores stay right.
void add(int *restrict out, const int *restrict in, int n) {
  for (int i = 0; i < n; ++i) out[i] += in[i];
}

// The restrict parameter of an inlined routine says nothing of what its
// caller does around the inlined body (its parameters may overlap).
static inline int first(int *restrict a, int *b) { return *a; }
#pragma control %push paramrestrict=0
__attribute__((noinline)) int around(int *p, int *q) {
  *q = 7;
  int r = first(p, q);
  *q = 9;
  return r;
}
#pragma control %pop paramrestrict

int main(void) {
  int a = 0, b = 0;
  struct pair p = {0, 0};
  int out[4] = {1, 2, 3, 4}, in[4] = {5, 6, 7, 8};
  printf("%d ", restricted(&a, &b));
  printf("%d ", plain(&a, &b));
  printf("%d ", restricted_member(&p, &b));
  printf("%d ", member(&p, &b));
  int x = 1;
  printf("%d ", around(&x, &x));
  add(out, in, 4);
  add(out + 2, in, 2);
  printf("%d %d %d %d %d %d %d\n", out[0], out[1], out[2], out[3], a, b, p.y);
  return 0;
}
