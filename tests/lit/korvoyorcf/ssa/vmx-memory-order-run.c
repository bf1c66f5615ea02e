// Routines with VMX loads and stores go through the SSA optimiser at -O2:
// the loads and stores of the vector unit stay in place and every other
// memory access keeps its order around them (a scalar load after a
// vector store reads what the vector store wrote, a vector load after a
// scalar store reads what the scalar store wrote). Diffed with the
// reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -tt33,0x100" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x1 -I%S/../../../e2e/include -s %t/prog.s %s > %t/trace.txt
// RUN: FileCheck %s < %t/trace.txt
// CHECK-NOT: not optimised
#ifdef REF
#include <altivec.h>
#endif
#include <stdio.h>

typedef vector signed int vsi;

static int words[8] __attribute__((aligned(16)));

__attribute__((noinline)) int store_then_load(int *p, vsi v) {
  p[0] = 1;
  vec_st(v, 0, p);
  return p[0] + p[3];
}
__attribute__((noinline)) vsi load_store_load(int *p) {
  vsi a = vec_ld(0, p);
  p[1] = 7;
  vsi b = vec_ld(0, p);
  return vec_add(a, b);
}
__attribute__((noinline)) int kept_value(int *p) {
  int x = p[2];
  vec_st(vec_splat_s32(9), 0, p);
  return x * 10 + p[2];
}
__attribute__((noinline)) int element_store(int *p, vsi v) {
  p[1] = 5;
  vec_ste(v, 4, p);
  return p[1];
}

int main(void) {
  vsi v = {11, 12, 13, 14};
  for (int i = 0; i < 8; i++) words[i] = i;
  printf("%d\n", store_then_load(words, v));
  vsi r = load_store_load(words + 4);
  const int *q = (const int *)&r;
  printf("%d %d %d %d\n", q[0], q[1], q[2], q[3]);
  printf("%d\n", kept_value(words));
  printf("%d\n", element_store(words, v));
  return 0;
}
