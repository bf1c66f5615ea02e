// A local byte array indexed by a masked value (i & 3) reads only the
// bytes from its offset to the mask's reach: the stores into the other
// parts of the frame that nothing reads go before global allocation.  An
// indexed address that goes anywhere but the base of a load or store
// (here a callee's argument) lets the frame be read, and every store
// stays.  The programs print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,1 -s %t/o2.s %s > %t/o2.trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/o2.trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O1" "-O2" "-O3"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same

#include <stdio.h>

struct rec { int a; unsigned char tag[4]; int b; };

__attribute__((noinline)) void bump(unsigned char *p) { *p += 3; }

// The copy's a is stored and never read: it goes; the tag bytes (read by
// the indexed loads) and b stay.
// TRACE-DAG: found_local_stores: masked BB:{{[0-9]+}} dead store
// TRACE-NOT: found_local_stores: masked BB
__attribute__((noinline)) int masked(struct rec *src, int i) {
  struct rec r = *src;
  r.a = i * 9;
  r.tag[i & 3] += 7;
  return r.tag[(i + 1) & 3] * 100 + r.tag[3] + r.b;
}

// TRACE-NOT: found_local_stores: passed BB
__attribute__((noinline)) int passed(struct rec *src, int i) {
  struct rec r = *src;
  r.a = i * 9;
  bump(&r.tag[i & 3]);
  return r.tag[(i + 1) & 3] * 100 + r.tag[3] + r.b;
}

// A copy of a record updated and stored back member by member.
__attribute__((noinline)) void step(struct rec *n) {
  struct rec p = *n;
  p.a += p.b;
  if (p.a > 50) p.b = -p.b;
  p.tag[p.a & 3]++;
  n->a = p.a;
  n->b = p.b;
  for (int k = 0; k < 4; ++k) n->tag[k] = p.tag[k];
}

int main(void) {
  struct rec r = {5, {1, 2, 3, 4}, 9};
  int h = 0;
  for (int i = -6; i < 20; ++i) {
    h = h * 31 + masked(&r, i) + passed(&r, i);
    step(&r);
    h = h * 7 + r.a + r.b + r.tag[0] + r.tag[1] * 3 + r.tag[2] * 5 + r.tag[3] * 11;
  }
  printf("%d %d %d %d %d\n", h, r.a, r.b, r.tag[0], r.tag[3]);
  return 0;
}
