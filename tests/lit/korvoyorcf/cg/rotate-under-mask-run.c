// Shifts and rotates under masks folded into one rotate under a mask, and
// those left apart (a mask over srawi's sign copies, a shifted value also
// used, doubleword shifts, masks in loops and across calls), on values
// with every byte pattern and sign: diffed with the reference build at -O2
// and -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
#include <stdio.h>

typedef unsigned (*U_Fn)(unsigned);
typedef int (*S_Fn)(int);
typedef unsigned long long (*W_Fn)(unsigned long long);

__attribute__((noinline)) static unsigned u1(unsigned v) { return (v >> 8) & 0xff; }
__attribute__((noinline)) static unsigned u2(unsigned v) { return (v >> 20) & 0xffff; }
__attribute__((noinline)) static unsigned u3(unsigned v) { return (v << 8) & 0xff00; }
__attribute__((noinline)) static unsigned u4(unsigned v) { return (v & 0xff00) >> 8; }
__attribute__((noinline)) static unsigned u5(unsigned v) { return (v >> 24) & 0xff00; }
__attribute__((noinline)) static unsigned u6(unsigned v) { return ((v << 3) & 0x7ff8) >> 3; }
__attribute__((noinline)) static unsigned u7(unsigned v) { return (v >> 1) & 0x80000001u; }
__attribute__((noinline)) static unsigned u8(unsigned v) { return ((v >> 4) >> 4) & 0xf0f; }
__attribute__((noinline)) static unsigned u9(unsigned v) { return (v << 31) & 0x80000000u; }
__attribute__((noinline)) static unsigned u10(unsigned v) { return (v & 0xfff0) << 12; }
static const U_Fn u_fns[] = {u1, u2, u3, u4, u5, u6, u7, u8, u9, u10};

__attribute__((noinline)) static int s1(int v) { return (v >> 4) & 0xf; }
__attribute__((noinline)) static int s2(int v) { return (v >> 4) & 0xf0000000; }
__attribute__((noinline)) static int s3(int v) { return (v >> 28) & 0x7; }
__attribute__((noinline)) static int s4(int v) { return (v >> 31) & 0x1; }
__attribute__((noinline)) static int s5(int v) { return (v << 4) & 0x7ffffff0; }
__attribute__((noinline)) static int s6(int v) { return (v >> 12) & -16; }
static const S_Fn s_fns[] = {s1, s2, s3, s4, s5, s6};

__attribute__((noinline)) static unsigned long long w1(unsigned long long v) { return (v << 4) & 0xff0; }
__attribute__((noinline)) static unsigned long long w2(unsigned long long v) { return (v >> 8) & 0xff; }
__attribute__((noinline)) static unsigned long long w3(unsigned long long v) { return (v >> 28) & 0xff; }
__attribute__((noinline)) static unsigned long long w4(unsigned long long v) { return (v << 28) & 0xff0000000ull; }
__attribute__((noinline)) static unsigned long long w5(unsigned long long v) { return (unsigned)(v >> 16) & 0xffffu; }
static const W_Fn w_fns[] = {w1, w2, w3, w4, w5};

// The shifted value is also stored: the shift stays.
__attribute__((noinline)) static unsigned shared(unsigned v, unsigned *o) {
  unsigned t = v >> 8;
  *o = t;
  return t & 0xff;
}

// Byte lookups in a loop, the word changing each turn.
static unsigned char box[256];
__attribute__((noinline)) static unsigned rounds(unsigned v, int n) {
  for (int i = 0; i < n; i++)
    v = (box[v & 0xff] | box[(v >> 8) & 0xff] << 8 | box[(v >> 16) & 0xff] << 16 | (unsigned)box[v >> 24] << 24) ^
        (v >> 3 & 0x1fff);
  return v;
}

static unsigned values[64];

int main(void) {
  unsigned seed = 7;
  for (int i = 0; i < 64; i++) {
    seed = seed * 1103515245u + 12345u;
    values[i] = i < 8 ? (unsigned[]){0, 1, 0xff, 0x80, 0x7fffffff, 0x80000000u, 0xffffffffu, 0x12345678}[i] : seed;
  }
  for (int i = 0; i < 256; i++) box[i] = (unsigned char)(i * 167 + 13);
  unsigned h = 0;
  for (unsigned f = 0; f < sizeof u_fns / sizeof *u_fns; f++)
    for (int i = 0; i < 64; i++) h = h * 31 + u_fns[f](values[i]);
  printf("unsigned %u\n", h);
  h = 0;
  for (unsigned f = 0; f < sizeof s_fns / sizeof *s_fns; f++)
    for (int i = 0; i < 64; i++) h = h * 31 + (unsigned)s_fns[f]((int)values[i]);
  printf("signed %u\n", h);
  unsigned long long wh = 0;
  for (unsigned f = 0; f < sizeof w_fns / sizeof *w_fns; f++)
    for (int i = 0; i < 64; i++)
      wh = wh * 31 + w_fns[f]((unsigned long long)values[i] << 32 | values[63 - i]);
  printf("wide %llu\n", wh);
  unsigned o, s = shared(0xabcdef12u, &o);
  printf("shared %x %x\n", s, o);
  printf("rounds %u\n", rounds(0x9e3779b9u, 1000));
  return 0;
}
