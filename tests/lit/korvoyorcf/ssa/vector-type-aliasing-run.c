// A vector aliases its elements, so vectors of the signed and unsigned
// variants of one element type alias each other, as the reference
// compiler has them: at -O2 a store of a vector of unsigned words between
// a store and a load of a vector of signed words in the same place was
// judged apart and the load took the first store's value.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O2 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

#define NI __attribute__((noinline))

typedef int v4si __attribute__((vector_size(16)));
typedef unsigned v4su __attribute__((vector_size(16)));
typedef short v8hi __attribute__((vector_size(16)));
typedef unsigned short v8hu __attribute__((vector_size(16)));

NI int words(v4si *v, v4su *u) { *v = (v4si){1, 2, 3, 4}; *u = (v4su){9, 9, 9, 9}; return (*v)[1]; }
NI int halves(v8hi *v, v8hu *u) { *v = (v8hi){1, 2, 3, 4, 5, 6, 7, 8}; *u = (v8hu){7, 7, 7, 7, 7, 7, 7, 7}; return (*v)[3]; }
NI int element(v4si *v, unsigned *p) { *v = (v4si){1, 2, 3, 4}; p[2] = 6; return (*v)[2]; }

int main(void) {
  v4si store[1] __attribute__((aligned(16)));
  printf("%d\n", words(store, (v4su *)store));
  printf("%d\n", halves((v8hi *)store, (v8hu *)store));
  printf("%d\n", element(store, (unsigned *)store));
  return 0;
}
