// Bit-field stores and reads, ors of shifted and masked fields, fields
// cleared and set by constants, 32- and 64-bit, signed and unsigned, at
// both ends of a word: the rotate-and-insert rewrites keep every value.
// Fields updated one after another from their own values: each insert's
// target is read again before the next insert copies it (the copy of a
// two-address target is kept). Diffed with the reference build at -O2
// and -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
// The inserts are made.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// CHECK-LABEL: .setu:
// CHECK: rlwimi
// CHECK-LABEL: .orf:
// CHECK: rlwimi
// CHECK-LABEL: .addf:
// CHECK: rlwimi
// CHECK-LABEL: .kf:
// CHECK: rlwimi
#include <stdio.h>
struct U { unsigned a:5, b:11, c:16; };
struct S { int a:3, b:13, c:16; };
struct E { unsigned lo:1, mid:30, hi:1; };
struct L { unsigned long long a:7, b:40, c:17; };
struct M { long long a:20, b:44; };
struct B { unsigned char x:3, y:5; unsigned short z:9, w:7; };
__attribute__((noinline)) void setu(struct U *s, unsigned v, unsigned w, unsigned x) { s->a = v; s->b = w; s->c = x; }
__attribute__((noinline)) void sets(struct S *s, int v, int w, int x) { s->a = v; s->b = w; s->c = x; }
__attribute__((noinline)) void sete(struct E *s, unsigned v, unsigned w, unsigned x) { s->hi = v; s->lo = w; s->mid = x; }
__attribute__((noinline)) void setl(struct L *s, unsigned long long v, unsigned long long w, unsigned x) { s->a = v; s->b = w; s->c = x; }
__attribute__((noinline)) void setm(struct M *s, long long v, long long w) { s->a = v; s->b = w; }
__attribute__((noinline)) void setb(struct B *s, unsigned v, unsigned w) { s->x = v; s->y = w; s->z = v + w; s->w = w; }
__attribute__((noinline)) unsigned orf(unsigned x, unsigned y) { return (x & 0xffff00ffu) | ((y << 8) & 0xff00u); }
__attribute__((noinline)) unsigned orf3(unsigned x, unsigned y) { return (x & 0x00ffffffu) | (y << 24); }
__attribute__((noinline)) unsigned orf4(unsigned x, unsigned y) { return (x & 0xffffff00u) | (y >> 24); }
__attribute__((noinline)) unsigned addf(unsigned x, unsigned y) { return (x & 0xf800ffffu) + ((y << 16) & 0x07ff0000u); }
__attribute__((noinline)) unsigned kf(unsigned x) { return (x & 0xfff00fffu) | 0x00055000u; }
__attribute__((noinline)) int kfs(int x) { return (x & 0x8000ffff) | 0x12340000; }
__attribute__((noinline)) unsigned clr(unsigned x) { return x & 0xfff0000fu; }
__attribute__((noinline)) long long clrl(long long x) { return (int)x & 0xffff00ff; }
__attribute__((noinline)) unsigned long long wide(unsigned x, unsigned y) { unsigned r = (x & 0xf00fffffu) | ((y << 20) & 0x0ff00000u); return r; }
__attribute__((noinline)) int cmpm(unsigned x, unsigned y) { return (x & 0xffff00ffu) == (y & 0xffff00ffu); }
__attribute__((noinline)) long long sx(int x, int y) { int r = (x & 0xff0000ff) | ((y << 8) & 0x00ffff00); return r; }
__attribute__((noinline)) unsigned long long zx(unsigned x, unsigned y) { unsigned r = (x & 0x7fff00ff) | ((y << 8) & 0xff00); return r; }
struct V { unsigned p:1, q:3, r:5, s:7, t:16; };
__attribute__((noinline)) unsigned chain(struct U *u, int n) {
  for (int i = 0; i < n; i++) { u->a += 3; u->b -= 5; u->c = u->c * 3 + 1; }
  return *(unsigned *)u;
}
void chains(void) {
  struct V v = {0, 1, 2, 3, 4};
  for (int i = 0; i < 15; i++) {
    v.q += 3; v.r -= 5; v.s = v.s * 3 + 1;
    printf("%d %d %d; ", v.q, v.r, v.s);
  }
  struct U u = {1, 2, 3};
  printf("\n%08x\n", chain(&u, 7));
}
int main(void) {
  chains();
  unsigned vals[] = {0, 1, 0x7f, 0x80, 0xff, 0x1234, 0xffff, 0x12345678, 0x80000000u, 0xdeadbeefu, 0xffffffffu, 0x7fffffff};
  int n = sizeof vals / sizeof vals[0];
  unsigned long long h = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      unsigned x = vals[i], y = vals[j];
      struct U u = {0}; struct S s = {0}; struct E e = {0}; struct L l = {0}; struct M m = {0}; struct B b = {0};
      *(unsigned *)&u = x; setu(&u, y, x ^ y, x + y);
      *(unsigned *)&s = y; sets(&s, (int)x, (int)y, (int)(x - y));
      *(unsigned *)&e = x; sete(&e, y, x, y * 3);
      setl(&l, x * 0x100000001ull, (unsigned long long)y << 13, x); setm(&m, (long long)(int)x, (long long)y * 77);
      setb(&b, x, y);
      printf("%08x %d %d %d %08x %llx %llx %llx %lld %lld %d %d %d %d\n", *(unsigned *)&u, s.a, s.b, s.c, *(unsigned *)&e,
             (unsigned long long)l.a, (unsigned long long)l.b, (unsigned long long)l.c, (long long)m.a, (long long)m.b, b.x, b.y, b.z, b.w);
      printf("%08x %08x %08x %08x %08x %08x %llx %llx %d %llx %llx\n", orf(x, y), orf3(x, y), orf4(x, y), addf(x, y),
             kf(x), kfs((int)y), (unsigned long long)clr(x), (unsigned long long)clrl((long long)(int)x), cmpm(x, y),
             (unsigned long long)sx((int)x, (int)y), zx(x, y));
      h = h * 31 + wide(x, y);
    }
  printf("%llx\n", h);
  return 0;
}
