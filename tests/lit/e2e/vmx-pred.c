// The vector predicates (vec_all_* and vec_any_*) on every element type, a
// bool vector against unsigned words, and floats with NaN elements, signed
// zeros and bounds: each is a record-form compare whose CR6 bit (all true,
// or all false) is read with the polarity the quantifier and relation ask.
// Under qemu against the reference build with the vector unit.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t/ours
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: sed -e 's/\.TOC\.@tocbase32/0/' %t/prog.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// all true: CR6 bit 0; any true: not all false (CR6 bit 2).
// CHECK: # MAC_VEC_ALL_EQ_UB_PRED
// CHECK-NEXT: vcmpequb. %v0,%v{{[0-9]+}},%v{{[0-9]+}}
// CHECK-NEXT: mfcr %r0
// CHECK-NEXT: rlwinm %r{{[0-9]+}},%r0,25,31,31
// CHECK: # MAC_VEC_ANY_EQ_UB_PRED
// CHECK-NEXT: vcmpequb. %v0,
// CHECK-NEXT: mfcr %r0
// CHECK-NEXT: rlwinm [[R:%r[0-9]+]],%r0,27,31,31
#ifdef REF
#include <altivec.h>
#endif
#include <stdio.h>

#define INT_PREDS(a, b)                                                                                  \
  printf("%d%d%d%d %d%d%d%d %d%d%d%d\n", vec_all_eq(a, b), vec_all_ne(a, b), vec_any_eq(a, b),          \
         vec_any_ne(a, b), vec_all_gt(a, b), vec_all_ge(a, b), vec_all_lt(a, b), vec_all_le(a, b),      \
         vec_any_gt(a, b), vec_any_ge(a, b), vec_any_lt(a, b), vec_any_le(a, b))
#define FLOAT_PREDS(a, b)                                                                                \
  printf("%d%d%d%d %d%d%d%d %d%d%d%d %d%d%d%d %d%d%d%d %d%d %d%d%d%d\n", vec_all_eq(a, b),               \
         vec_all_ne(a, b), vec_any_eq(a, b), vec_any_ne(a, b), vec_all_gt(a, b), vec_all_ge(a, b),        \
         vec_all_lt(a, b), vec_all_le(a, b), vec_any_gt(a, b), vec_any_ge(a, b), vec_any_lt(a, b),        \
         vec_any_le(a, b), vec_all_ngt(a, b), vec_all_nge(a, b), vec_all_nlt(a, b), vec_all_nle(a, b),    \
         vec_any_ngt(a, b), vec_any_nge(a, b), vec_any_nlt(a, b), vec_any_nle(a, b), vec_all_in(a, b),    \
         vec_any_out(a, b), vec_all_nan(a), vec_any_nan(a), vec_all_numeric(a), vec_any_numeric(a))

int main(void) {
  /* Signed and unsigned bytes: the high bit set tells the signed and
     unsigned compares apart. */
  vector signed char sc[] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -128},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -128},
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 127},
                             {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}};
  vector unsigned char uc[] = {{200, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                               {100, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                               {200, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
  vector signed short ss[] = {{-1, 2, 3, 4, 5, 6, 7, -32768}, {-2, 1, 2, 3, 4, 5, 6, -32768},
                              {-1, 2, 3, 4, 5, 6, 7, -32768}};
  vector unsigned short us[] = {{65535, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}};
  vector signed int si[] = {{-1, 5, 7, 9}, {-2, 4, 6, 8}, {-1, 5, 7, 9}, {0, 0, 0, 0}};
  vector unsigned int ui[] = {{0xffffffffu, 5, 7, 9}, {1, 4, 6, 8}, {0xffffffffu, 6, 7, 10}};
  vector bool int bi = (vector bool int){0xffffffffu, 0, 0xffffffffu, 0};
  volatile float zero = 0.0f;
  float nan = zero / zero;
  vector float f[] = {{1.0f, 2.0f, 3.0f, 4.0f}, {1.0f, 2.0f, 3.0f, 4.0f}, {0.5f, 1.0f, 3.0f, 5.0f},
                      {-1.0f, -2.0f, -3.0f, -4.0f}, {nan, 2.0f, 3.0f, 4.0f}, {nan, nan, nan, nan},
                      {-0.0f, 0.0f, 2.0f, -4.0f}};
  int i, j;
  for (i = 0; i < 4; i++)
    for (j = 0; j < 4; j++) INT_PREDS(sc[i], sc[j]);
  for (i = 0; i < 3; i++)
    for (j = 0; j < 3; j++) INT_PREDS(uc[i], uc[j]);
  for (i = 0; i < 3; i++)
    for (j = 0; j < 3; j++) INT_PREDS(ss[i], ss[j]);
  for (i = 0; i < 3; i++)
    for (j = 0; j < 3; j++) INT_PREDS(us[i], us[j]);
  for (i = 0; i < 4; i++)
    for (j = 0; j < 4; j++) INT_PREDS(si[i], si[j]);
  for (i = 0; i < 3; i++)
    for (j = 0; j < 3; j++) INT_PREDS(ui[i], ui[j]);
  /* A bool vector against unsigned words. */
  INT_PREDS(bi, ui[0]);
  INT_PREDS(ui[2], bi);
  for (i = 0; i < 7; i++)
    for (j = 0; j < 7; j++) FLOAT_PREDS(f[i], f[j]);
  return 0;
}
