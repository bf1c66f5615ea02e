// With -Xuntested a 16-byte store of a word splatted into every element
// becomes four word stores of the word at offsets 0, 4, 8 and 12, from
// round 5 on (378): the routine waits for that round first. An indexed
// address is summed once for the four. Without -Xuntested, and at level 5,
// the vector store stays. Diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -Xuntested -tt33,0x11 -c %s -s %t/u.o > %t/u.txt
// RUN: FileCheck %s < %t/u.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -tt33,0x10 -c %s -s %t/n.o > %t/n.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpostopt=5 -I%S/../../../e2e/include -Xuntested -tt33,0x10 -c %s -s %t/l5.o > %t/l5.txt
// RUN: FileCheck --check-prefix=NONE %s < %t/n.txt
// RUN: FileCheck --check-prefix=NONE %s < %t/l5.txt
// RUN: powerpc64-linux-gnu-objdump -d %t/u.o | FileCheck --check-prefix=ASM %s
// RUN: powerpc64-linux-gnu-objdump -d %t/n.o | FileCheck --check-prefix=ASM-OFF %s
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xuntested" %S/../../../e2e/run-c.sh %s' > %t/u2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3 -Xuntested" %S/../../../e2e/run-c.sh %s' > %t/u3
// RUN: diff %t/ref.out %t/o2
// RUN: diff %t/ref.out %t/u2
// RUN: diff %t/ref.out %t/u3
#ifdef REF
#include <altivec.h>
#endif
#include <stdio.h>

typedef vector signed int vsi;
typedef vector float vf;

struct holder {
  int before;
  vsi v;
  int after;
};

static vsi words[4];
static vf floats[2];
static struct holder h = {1, {0, 0, 0, 0}, 2};

__attribute__((noinline)) void splat_at(vsi *p, int x) { *p = vec_splats(x); }
__attribute__((noinline)) void splat_indexed(vsi *p, int i, int x) { p[i] = vec_splats(x); }
__attribute__((noinline)) void splat_float(vf *p, float f) { *p = vec_splats(f); }
__attribute__((noinline)) void splat_member(struct holder *s, int x) {
  s->v = vec_splats(x);
  s->after += s->before;
}

static void show(const char *what, const void *p, int n) {
  const int *w = p;
  printf("%s:", what);
  for (int i = 0; i < n; ++i) printf(" %d", w[i]);
  printf("\n");
}

int main(void) {
  splat_at(&words[0], 7);
  splat_indexed(words, 2, -1);
  splat_indexed(words, 3, 0x12345678);
  show("words", words, 16);
  splat_float(&floats[1], 1.5f);
  show("floats", floats, 8);
  splat_member(&h, 42);
  show("member", &h, (int)(sizeof h / sizeof(int)));
  return 0;
}

// CHECK-LABEL: splat_at PASS 1/
// CHECK: delaying to pass 5
// CHECK: splat_at PASS 5/
// CHECK: splat_at/TN{{[0-9]+ *}}/BB1   [378:store_of_scalartovector_bypassed(
// CHECK: splat_indexed/TN{{[0-9]+ *}}/BB1   [378:store_of_scalartovector_bypassed(
// CHECK: splat_float/TN{{[0-9]+ *}}/BB1   [378:store_of_scalartovector_bypassed(
// CHECK: splat_member/TN{{[0-9]+ *}}/BB1   [378:store_of_scalartovector_bypassed(
// NONE-NOT: [378:

// Four word stores (float stores for the float) and no vector store.
// ASM-LABEL: <.splat_at>:
// ASM-NOT: stvx
// ASM-COUNT-4: stw {{r[0-9]+}},
// ASM-NOT: stvx
// ASM: blr
// ASM-LABEL: <.splat_indexed>:
// ASM-NOT: stvx
// ASM: add
// ASM-COUNT-3: stw {{r[0-9]+}},{{[0-9]+}}(r
// ASM-NOT: stvx
// ASM: blr
// ASM-LABEL: <.splat_float>:
// ASM-NOT: stvx
// ASM-COUNT-4: stfs
// ASM-NOT: stvx
// ASM: blr
// ASM-OFF-LABEL: <.splat_at>:
// ASM-OFF: vspltw
// ASM-OFF: stvx
