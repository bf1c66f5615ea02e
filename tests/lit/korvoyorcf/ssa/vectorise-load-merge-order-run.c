// -Xvectorize merges element loads of adjacent words into one quad load
// made where the first of them was. A later load of the run that reads a
// word stored between them (here s.e[0], written by the inlined add after
// the loads of y began the run) must not move above that store: the run
// ends there. Diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for f in "-O2 -Xvectorize -Xautovecreg=3" "-O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref %t/ours || exit 1; \
// RUN: done
#include <stdio.h>
typedef struct { long e[3]; } V;
static V add(const V *a, const V *b) { V r; for (int i = 0; i < 3; ++i) r.e[i] = a->e[i] + b->e[i]; return r; }
static V mul(int k, const V *a) { V r; for (int i = 0; i < 3; ++i) r.e[i] = k * a->e[i]; return r; }
int main(void) {
  V x = {{1, 2, 3}}, y = {{10, 20, 30}};
  V s = add(&x, &y);
  V t = mul(3, &s);
  printf("%ld %ld %ld | %ld %ld %ld\n", s.e[0], s.e[1], s.e[2], t.e[0], t.e[1], t.e[2]);
  return 0;
}
