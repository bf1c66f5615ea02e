// Narrow indexes that go negative: signed char, short, plain char,
// signed bit-fields and values loaded from memory, and unsigned char and
// unsigned short whose promoted sum goes below zero, each in the forms
// p[s], p[s - 1], p[2 * s + 1], p[s * 3], a struct member q[s].b, a store
// p[s] = v and (g + MID)[s], with p pointing into the middle of an array;
// then loops whose narrow counter runs down through zero and indexes read
// from narrow arrays. The scaled index of an indexed access (lwax and the
// like add it to the base in 64 bits) must keep its sign: the linear forms
// once made the scale a word shift (slwi), which clears the upper word, so
// p[s] read about 4 GB past p. Every level is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O1 -O2 -O3 -Os; do \
// RUN:   KORVO_E2E_CFLAGS=$o KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -O0: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Os: same
#include <stdio.h>

#define N __attribute__((noinline))
#define MID 512

int g[2 * MID];
struct Three { int a, b, c; } trio[2 * MID];

// The forms of one index type T; E is the index, B the bias an unsigned
// type's value takes to reach the negative ones.
#define FORMS(T, name, B)                                                        \
  N int name##_plain(int *p, T s) { return p[s - B]; }                            \
  N int name##_less1(int *p, T s) { return p[s - B - 1]; }                        \
  N int name##_twice1(int *p, T s) { return p[2 * (s - B) + 1]; }                 \
  N int name##_thrice(int *p, T s) { return p[(s - B) * 3]; }                     \
  N int name##_member(struct Three *q, T s) { return q[s - B].b; }                \
  N void name##_store(int *p, T s, int v) { p[s - B] = v; }                       \
  N int name##_global(T s) { return (g + MID)[s - B]; }                           \
  N int name##_loaded(int *p, const T *q) { return p[*q - B]; }                   \
  N int name##_loaded1(int *p, const T *q) { return p[*q - B - 1] + p[*q - B]; }  \
  N short name##_half(short *h, T s) { return h[s - B]; }                         \
  N signed char name##_byte(signed char *c, T s) { return c[s - B]; }             \
  static void name##_run(const char *title, int lo, int hi, int step) {          \
    int *p = g + MID;                                                             \
    unsigned sum = 0;                                                             \
    printf("%s:", title);                                                         \
    for (int v = lo; v <= hi; v += step) {                                        \
      T s = (T)(v + B);                                                           \
      name##_store(p, s, v * 7);                                                  \
      printf(" %d/%d/%d/%d/%d/%d/%d/%d/%d/%d", name##_plain(p, s), name##_less1(p, s), \
             name##_twice1(p, s), name##_thrice(p, s), name##_member(trio + MID, s), \
             name##_global(s), name##_loaded(p, &s), name##_loaded1(p, &s),       \
             name##_half((short *)(g + MID), s), name##_byte((signed char *)(g + MID), s)); \
    }                                                                             \
    for (int i = 0; i < 2 * MID; i++) sum = sum * 31 + (unsigned)g[i];            \
    printf(" | %u\n", sum);                                                       \
  }

FORMS(signed char, sc, 0)
FORMS(short, ss, 0)
FORMS(char, pc, 0)
FORMS(unsigned char, uc, 128)
FORMS(unsigned short, us, 1000)

// The -O2 scale of a signed char index is a doubleword shift of its sign
// extension.
// CHECK-LABEL: .sc_plain:
// CHECK:       extsb [[S:%r[0-9]+]],%r4
// CHECK-NEXT:  sldi [[X:%r[0-9]+]],[[S]],2
// CHECK-NEXT:  lwax {{%r[0-9]+}},%r3,[[X]]
// CHECK:       .size .sc_plain

// Signed bit-fields as indexes (plain int fields are unsigned here).
struct Fields {
  signed int b5 : 5;
  unsigned int u6 : 6;
  signed int b11 : 11;
  signed short h6 : 6;
  signed char c4 : 4;
};
N int field_b5(int *p, const struct Fields *f) { return p[f->b5]; }
N int field_b11(int *p, const struct Fields *f) { return p[f->b11 - 1]; }
N int field_h6(int *p, const struct Fields *f) { return p[f->h6 * 3]; }
N int field_c4(int *p, const struct Fields *f) { return p[2 * f->c4 + 1]; }
N int field_u6(int *p, const struct Fields *f) { return p[f->u6 - 32]; }

// Narrow counters running down through zero, and indexes loaded from
// narrow arrays.
N int down_sc(int *p, signed char n) {
  int t = 0;
  for (signed char i = n; i >= -n; i--) t = t * 3 + p[i];
  return t;
}
N int down_ss(int *p, short n) {
  int t = 0;
  for (short i = n; i > -n; i -= 3) t = t * 3 + p[i * 2] + p[i - 1];
  return t;
}
N int down_struct(struct Three *q, signed char n) {
  int t = 0;
  for (signed char i = n; i >= -n; i--) t = t * 3 + q[i].c;
  return t;
}
N void down_store(int *p, short n) {
  for (short i = n; i >= -n; i--) p[i] += i;
}
N int while_sc(int *p, int c) {
  int t = 0;
  signed char i = c;
  while (--i >= -20) t = t * 3 + p[i * 3];
  return t;
}
N int wrap_uc(int *p, unsigned char from) {
  int t = 0;
  for (unsigned char i = from; i != 5; i++) t = t * 3 + p[i - 128];
  return t;
}
N int table_sc(int *p, const signed char *ix, int n) {
  int t = 0;
  for (int k = 0; k < n; k++) t = t * 3 + p[ix[k]] - p[ix[k] - 1];
  return t;
}
N int table_ss(int *p, const short *ix, int n) {
  int t = 0;
  for (int k = n - 1; k >= 0; k--) t = t * 5 + p[ix[k] * 2 - 1];
  return t;
}
N int table_uc(int *p, const unsigned char *ix, int n) {
  int t = 0;
  for (int k = 0; k < n; k++) t = t * 5 + p[ix[k] - 200] + p[(signed char)ix[k]];
  return t;
}

int main(void) {
  for (int i = 0; i < 2 * MID; i++) {
    g[i] = i * 13 - 5000;
    trio[i].a = i;
    trio[i].b = i * 11 - 3000;
    trio[i].c = i * 17;
  }
  sc_run("signed char", -120, 120, 17);
  ss_run("short", -160, 160, 31);
  pc_run("char", -127, 127, 23);
  uc_run("unsigned char", -128, 126, 19);
  us_run("unsigned short", -160, 160, 29);

  int *p = g + MID;
  printf("fields:");
  for (int v = -16; v <= 15; v += 3) {
    struct Fields f;
    f.b5 = v;
    f.u6 = v + 32;
    f.b11 = v * 30;
    f.h6 = v * 2;
    f.c4 = v / 2;
    printf(" %d/%d/%d/%d/%d", field_b5(p, &f), field_b11(p, &f), field_h6(p, &f), field_c4(p, &f),
           field_u6(p, &f));
  }
  printf("\n");

  signed char ix[64];
  short ixs[64];
  unsigned char ixu[64];
  for (int k = 0; k < 64; k++) {
    ix[k] = (signed char)((k * 37) % 200 - 100);
    ixs[k] = (short)((k * 91) % 400 - 200);
    ixu[k] = (unsigned char)(k * 53);
  }
  printf("loops: %d %d %d %d %d %d %d %d\n", down_sc(p, 100), down_ss(p, 200), down_struct(trio + MID, 90),
         while_sc(p, 30), wrap_uc(p, 250), table_sc(p, ix, 64), table_ss(p, ixs, 64), table_uc(p, ixu, 64));
  down_store(p, 300);
  unsigned sum = 0;
  for (int i = 0; i < 2 * MID; i++) sum = sum * 31 + (unsigned)g[i];
  printf("stored: %u\n", sum);
  return 0;
}
