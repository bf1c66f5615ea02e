// Ands with one run of ones (rlwinm, and for doublewords rldicl, rldicr or
// clrldi) and the inserts made from them for fields at either end of the
// word: bit-field stores at bit 0 and bit 31, masked values or-ed
// together, a constant with the sign bit set or-ed into the top field. The
// results are read as words, widened to long long signed and unsigned
// (the upper word of the register), passed to calls, compared and used as
// indexes, over negative values and the word's edges. Two fields of one
// rotated value side by side are one rotate and mask. Diffed with the
// reference build at -O2 and -O3, and at -O2 with the steps disabled.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xopt_disable=10+73+101+240+241" %S/../../../e2e/run-c.sh %s' > %t/off
// RUN: diff %t/ref %t/off
#include <stdio.h>
struct E { unsigned lo:1, mid:30, hi:1; };
struct T { unsigned top:8, rest:24; };
struct R { unsigned rest:24, low:8; };
struct SE { int lo:1, mid:30, hi:1; };
struct ST { int top:8, rest:24; };
__attribute__((noinline)) void set_e(struct E *s, unsigned v, unsigned w) { s->lo = v; s->hi = w; }
__attribute__((noinline)) void set_t(struct T *s, unsigned v) { s->top = v; }
__attribute__((noinline)) void set_r(struct R *s, unsigned v) { s->low = v; }
__attribute__((noinline)) void set_se(struct SE *s, int v, int w) { s->lo = v; s->hi = w; }
__attribute__((noinline)) void set_st(struct ST *s, int v) { s->top = v; s->rest = v >> 3; }
__attribute__((noinline)) unsigned set_top(unsigned x) { return (x & 0x00ffffffu) | 0xab000000u; }
__attribute__((noinline)) int set_top_s(int x) { return (x & 0x00ffffff) | (int)0x81000000; }
__attribute__((noinline)) long long set_top_l(int x) { return (x & 0x00ffffff) | (int)0xfe000000; }
__attribute__((noinline)) unsigned long long set_top_ul(unsigned x) { return (x & 0x07ffffffu) | 0x90000000u; }
__attribute__((noinline)) unsigned set_low(unsigned x) { return (x & 0xffffff00u) | 5; }
__attribute__((noinline)) unsigned mor_top(unsigned x, unsigned v) { return (x & 0x00ffffffu) | (v & 0xff000000u); }
__attribute__((noinline)) unsigned mor_low(unsigned x, unsigned v) { return (x & 0xffffff00u) | (v & 0xffu); }
__attribute__((noinline)) long long mor_top_l(int x, int v) { return (x & 0x00ffffff) | (v & (int)0xff000000); }
__attribute__((noinline)) unsigned long long mor_low_ul(unsigned x, unsigned v) { return (x & 0xfffffffeu) | (v & 1u); }
__attribute__((noinline)) long long mor_bit31(int x, int v) { return (x & 0x7fffffff) | (v & (int)0x80000000); }
// Signed words masked and or-ed as unsigned, widened unsigned: the
// register's upper word must be clear whatever the inserts' targets hold.
__attribute__((noinline)) unsigned long long mix_low(int x, int v) { unsigned r = ((unsigned)x & 0xffffff00u) | ((unsigned)v & 0xffu); return r; }
__attribute__((noinline)) unsigned long long mix_top(int x, int v) { unsigned r = ((unsigned)x & 0x00ffffffu) | ((unsigned)v & 0xff000000u); return r; }
__attribute__((noinline)) unsigned long long mix_bit(int x, int v) { unsigned r = ((unsigned)x & 1u) | ((unsigned)v & 0xfffffffeu); return r; }
__attribute__((noinline)) unsigned long long set_topk(int x) { unsigned r = ((unsigned)x & 0x0fffffffu) | 0xc0000000u; return r; }
__attribute__((noinline)) long long neg_run(int x) { return x & (int)0xfffff000; }
__attribute__((noinline)) long long neg_run2(int x) { int m = (int)0xff000000; return (x & m) >> 4; }
__attribute__((noinline)) long long pos_run(int x) { return x & 0x7ffffff0; }
__attribute__((noinline)) long long l1(long long x) { return x & ~0xffLL; }
__attribute__((noinline)) unsigned long long l2(unsigned long long x) { return x & 0xffffffffULL; }
__attribute__((noinline)) unsigned long long l3(unsigned long long x) { return x & 0x00ffffffffffffffULL; }
__attribute__((noinline)) long long l4(long long x) { return x & (long long)0x8000000000000000ULL; }
__attribute__((noinline)) long long l5(long long x) { return x & -2LL; }
__attribute__((noinline)) unsigned long long l6(unsigned long long x) { return x & 0x0000fffffff00000ULL; }
__attribute__((noinline)) unsigned two_fields(unsigned y) { return ((y & 0xff0000u) >> 8) | ((y & 0xff00u) >> 8); }
__attribute__((noinline)) long long two_fields_top(int y) { return (int)(((unsigned)y & 0xf0000000u) >> 4 | ((unsigned)y & 0x0ff00000u) >> 4); }
__attribute__((noinline)) long long pass(long long v) { return v * 3 + 1; }
int table[256];
__attribute__((noinline)) int index_of(unsigned x, unsigned v) { return table[mor_low(x, v) & 0xff]; }
__attribute__((noinline)) int cmp_top(unsigned x, unsigned v) { return mor_top(x, v) > 0x80000000u; }
__attribute__((noinline)) unsigned loop(const unsigned *a, int n) {
  unsigned s = 0;
  for (int i = 0; i < n; i++) s += (a[i] & 0x00ffffffu) | ((unsigned)i << 24);
  return s;
}
int main(void) {
  unsigned vals[] = {0, 1, 0x7f, 0x80, 0xff, 0x1234, 0xffff, 0x00ffffff, 0x12345678, 0x7fffffff, 0x80000000u,
                     0x80000001u, 0xdeadbeefu, 0xff000000u, 0xfffffffeu, 0xffffffffu};
  int n = sizeof vals / sizeof vals[0];
  for (int i = 0; i < 256; i++) table[i] = i * 7 - 100;
  unsigned long long h = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      unsigned x = vals[i], y = vals[j];
      struct E e; struct T t; struct R r; struct SE se; struct ST st;
      *(unsigned *)&e = x; set_e(&e, y, y >> 31);
      *(unsigned *)&t = x; set_t(&t, y);
      *(unsigned *)&r = x; set_r(&r, y);
      *(unsigned *)&se = x; set_se(&se, (int)y, (int)(y >> 1));
      *(unsigned *)&st = x; set_st(&st, (int)y);
      printf("%08x %08x %08x %08x %08x %d %d %d\n", *(unsigned *)&e, *(unsigned *)&t, *(unsigned *)&r, *(unsigned *)&se,
             *(unsigned *)&st, se.lo, se.hi, st.top);
      printf("%08x %d %lld %llx %08x %08x %08x %lld %llx %lld\n", set_top(x), set_top_s((int)x), set_top_l((int)x),
             set_top_ul(x), set_low(x), mor_top(x, y), mor_low(x, y), mor_top_l((int)x, (int)y), mor_low_ul(x, y),
             mor_bit31((int)x, (int)y));
      printf("%lld %lld %lld %lld %lld %d %d\n", neg_run((int)x), neg_run2((int)y), pos_run((int)x),
             pass(mor_top_l((int)x, (int)y)), pass((long long)(int)set_top(x)), index_of(x, y), cmp_top(x, y));
      printf("%08x %lld\n", two_fields(x), two_fields_top((int)y));
      printf("%llx %llx %llx %llx\n", mix_low((int)x, (int)y), mix_top((int)x, (int)y), mix_bit((int)x, (int)y),
             set_topk((int)x));
      long long w = (long long)x << 32 | y;
      printf("%llx %llx %llx %llx %llx %llx\n", (unsigned long long)l1(w), l2((unsigned long long)w),
             l3((unsigned long long)w), (unsigned long long)l4(w), (unsigned long long)l5(-w), l6((unsigned long long)w));
      h = h * 31 + (unsigned long long)(long long)(int)mor_top(x, y) + set_top_ul(y);
    }
  printf("%llx %08x\n", h, loop(vals, n));
  return 0;
}
