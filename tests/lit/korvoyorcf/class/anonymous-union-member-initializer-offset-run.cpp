// The default member initializer of a member of an anonymous union (or of
// an anonymous struct inside one) applied by the enclosing class's
// constructor, implicit or the user's. WRONG CODE fixed: the anonymous
// union's own generated construction reached its member through the union's
// place in the enclosing class once more, so a union at a non-zero offset
// had the member stored at twice its offset (`a` left unset, the store
// past it). A mem-initializer naming a member of the union overrides the
// default. The output is g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o0
// RUN: diff %t/ref %t/o0
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o2
// RUN: diff %t/ref %t/o2
#include <stdio.h>
#include <string.h>

void* operator new(size_t, void* p) noexcept { return p; }

// At offset 0, implicit and user constructor.
struct Z1 { union { int a = 1; int b; }; int c; };
struct Z2 { union { int a = 1; int b; }; int c; Z2() : c(2) {} };
// At a non-zero offset.
struct N1 { int c; union { int a = 3; int b; }; };
struct N2 { int c; union { int a = 4; int b; }; N2() : c(2) {} };
struct N3 { char c; double d; union { short a = 5; long long b; }; int e = 6; N3() : c('x') {} };
// The mem-initializer names the union's other member, or the same one.
struct M1 { int c; union { int a = 7; int b; }; M1() : c(2), b(8) {} };
struct M2 { int c; union { int a = 7; int b; }; M2() : c(2), a(9) {} };
// An anonymous struct inside the union, the union itself further in.
struct S1 { int c[3]; union { struct { int x = 10; int y = 11; }; long long z; }; };
struct S2 { int c[3]; union { struct { int x = 12; int y = 13; }; long long z; }; S2() : c{1, 2, 3} {} };
struct S3 { int c[3]; union { struct { int x = 12; int y = 13; }; long long z; }; S3() : y(14) {} };
struct S4 { int c; union { long long z; struct { int x = 15; int y; }; }; S4() : z(-1) {} };
// Two anonymous unions, the second after the first.
struct T1 { int c; union { int a = 18; int b; }; short s; union { short u; int v = 19; }; T1() : s(20) {} };

// Each object is built over a filled buffer, so a member left unset or a
// store past the object shows.
unsigned char* fresh(unsigned char* buf) {
  memset(buf, 0x5a, 64);
  return buf;
}
int spoiled(const unsigned char* buf, size_t size) {
  for (size_t i = size; i < 64; ++i)
    if (buf[i] != 0x5a) return 1;
  return 0;
}
#define SHOW(T, fmt, ...)                                             \
  do {                                                                \
    T* p = new (fresh(buf)) T;                                        \
    printf(#T ": " fmt " past=%d\n", __VA_ARGS__, spoiled(buf, sizeof(T))); \
  } while (0)

int main() {
  static unsigned char buf[64] __attribute__((aligned(16)));
  SHOW(Z1, "a=%d", p->a);
  SHOW(Z2, "a=%d c=%d", p->a, p->c);
  SHOW(N1, "a=%d", p->a);
  SHOW(N2, "a=%d c=%d", p->a, p->c);
  SHOW(N3, "c=%c a=%d e=%d", p->c, p->a, p->e);
  SHOW(M1, "b=%d c=%d", p->b, p->c);
  SHOW(M2, "a=%d c=%d", p->a, p->c);
  SHOW(S1, "x=%d y=%d", p->x, p->y);
  SHOW(S2, "x=%d y=%d c2=%d", p->x, p->y, p->c[2]);
  SHOW(S3, "x=%d y=%d", p->x, p->y);
  SHOW(S4, "z=%lld", p->z);
  SHOW(T1, "a=%d s=%d v=%d", p->a, p->s, p->v);
  // Objects on the stack and in an array too.
  N2 n[2];
  S2 s;
  printf("array: %d %d %d %d stack: %d %d\n", n[0].a, n[0].c, n[1].a, n[1].c, s.x, s.y);
  return 0;
}
