// Structures of one scalar (char[1], short, int, long long, float, double,
// a nested one) as formals, arguments (in registers, in memory past the
// eighth doubleword, through the ellipsis) and results, each side compiled
// by korvoyorcf and run under qemu; the printed values must equal the
// reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdarg.h>
#include <stdio.h>

struct C1 { char c[1]; };
struct I1 { int i; };
struct D1 { double d; };
struct F1 { float f; };
struct S1 { short s; };
struct U1 { unsigned short s; };
struct L1 { long long l; };
struct P1 { int *p; };
struct N1 { struct { unsigned char u; } in; };

int take_c(struct C1 a, int k) { return a.c[0] * 10 + k; }
int take_i(int k, struct I1 a) { return a.i - k; }
double take_d(struct D1 a, double x) { return a.d * 2 + x; }
float take_f(struct F1 a, struct F1 b) { return a.f - b.f; }
int take_s(struct S1 a) { return a.s; }
long long take_l(struct L1 a) { return a.l + 1; }
int take_p(struct P1 a) { return *a.p; }
int take_n(struct N1 a) { return a.in.u; }
struct C1 give_c(int v) { struct C1 r; r.c[0] = v; return r; }
struct I1 give_i(int v) { struct I1 r = { v * 3 }; return r; }
struct D1 give_d(double v) { struct D1 r = { v / 4 }; return r; }
struct F1 give_f(float v) { struct F1 r = { v + 0.5f }; return r; }
struct S1 give_s(int v) { struct S1 r = { v }; return r; }
struct L1 give_l(long long v) { struct L1 r = { v << 33 }; return r; }
struct N1 give_n(int v) { struct N1 r; r.in.u = v; return r; }
struct I1 pass_i(struct I1 a) { a.i++; return a; }
// The formal's address is taken: it lives in its home.
struct U1 bump(struct U1 u) { struct U1 *p = &u; p->s += 1; return *p; }

// Past the eighth doubleword the structures travel in memory only.
int many(int a, int b, int c, int d, int e, int f, int g, struct I1 h, struct C1 i, struct D1 j, struct S1 k,
         struct F1 l) {
  return a + b + c + d + e + f + g + h.i * 3 + i.c[0] * 5 + (int)(j.d * 7) + k.s * 11 + (int)(l.f * 13);
}
double mixed(struct F1 a, double b, struct D1 c, struct F1 d, int e, struct D1 f) {
  return a.f + b * 2 + c.d * 3 + d.f * 4 + e * 5 + f.d * 6;
}
int vsum(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int s = 0;
  for (int k = 0; k < n; k++) {
    switch (k % 4) {
      case 0: s += va_arg(ap, struct I1).i; break;
      case 1: s += va_arg(ap, struct C1).c[0]; break;
      case 2: s += (int)va_arg(ap, struct D1).d; break;
      case 3: s += va_arg(ap, struct U1).s; break;
    }
  }
  va_end(ap);
  return s;
}

int main(void) {
  int x = 77;
  struct C1 c = { { -7 } };
  struct I1 i = { 1000 };
  struct D1 d = { 1.25 };
  struct F1 f = { 3.5f }, g = { 0.25f };
  struct S1 s = { -300 };
  struct L1 l = { 0x123456789LL };
  struct P1 p = { &x };
  struct N1 n;
  struct U1 u = { 65535 };
  n.in.u = 200;
  printf("%d %d %g %g %d %lld %d %d\n", take_c(c, 3), take_i(4, i), take_d(d, 0.5), (double)take_f(f, g), take_s(s),
         take_l(l), take_p(p), take_n(n));
  printf("%d %d %g %g %d %lld %d\n", give_c(-5).c[0], give_i(7).i, give_d(10).d, (double)give_f(2).f, give_s(-2).s,
         give_l(3).l, give_n(250).in.u);
  struct I1 r = pass_i(pass_i(i));
  struct C1 cc = give_c(9);
  struct D1 dd = give_d(-8);
  printf("%d %d %g %d\n", r.i, cc.c[0], dd.d, bump(u).s);
  printf("%d\n", many(1, 2, 3, 4, 5, 6, 7, r, c, d, s, f));
  printf("%g\n", mixed(f, 0.25, d, g, 3, dd));
  printf("%d\n", vsum(8, i, c, d, u, r, cc, dd, u));
  return 0;
}
