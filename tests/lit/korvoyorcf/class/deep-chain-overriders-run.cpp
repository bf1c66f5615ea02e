// Overriders along a long chain of primary bases: each class shares its
// primary base's slots (the table of the last class answers through a
// pointer to any level), a covariant overrider whose result needs adjusting
// takes a slot of its own further down the chain, a class with a second
// base overrides through both tables, and a pure function overridden half
// way down leaves the classes below it complete objects. The values are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct Other { int o = 7; virtual int other() { return o; } };
struct R0 { int r = 1; virtual int tag() { return r; } };
struct R1 : Other, R0 { int tag() { return 100 + r; } };

struct C0 { int m0 = 0; virtual int f() { return 0; } virtual int g() { return -1; } virtual R0* make() { return &r0; } R0 r0; };
#define LEVEL(i, j) \
  struct C##i : C##j { int m##i = i; int f() { return i * 10 + m##i; } int g() { return -i; } };
LEVEL(1, 0) LEVEL(2, 1) LEVEL(3, 2) LEVEL(4, 3) LEVEL(5, 4) LEVEL(6, 5) LEVEL(7, 6) LEVEL(8, 7)
LEVEL(9, 8) LEVEL(10, 9) LEVEL(11, 10) LEVEL(12, 11) LEVEL(13, 12) LEVEL(14, 13) LEVEL(15, 14)
LEVEL(16, 15) LEVEL(17, 16) LEVEL(18, 17)
// A result at a non-zero offset in R1: the overrider gets a new slot.
struct C19 : C18 { R1 r1; R1* make() { return &r1; } };
LEVEL(20, 19) LEVEL(21, 20) LEVEL(22, 21) LEVEL(23, 22) LEVEL(24, 23) LEVEL(25, 24) LEVEL(26, 25)
LEVEL(27, 26) LEVEL(28, 27) LEVEL(29, 28) LEVEL(30, 29) LEVEL(31, 30) LEVEL(32, 31) LEVEL(33, 32)
// A second, non-primary base whose function is overridden too.
struct C34 : C33, Other { int f() { return 340; } int other() { return 34; } };
LEVEL(35, 34) LEVEL(36, 35) LEVEL(37, 36) LEVEL(38, 37) LEVEL(39, 38)

struct P0 { virtual int h() = 0; virtual int k() { return 1; } };
struct P1 : P0 {};
struct P2 : P1 { int h() { return 2; } };
struct P3 : P2 {};
struct P4 : P3 { int k() { return 4; } };

int main() {
  C39 c;
  C0* b0 = &c;
  C7* b7 = &c;
  C20* b20 = &c;
  C34* b34 = &c;
  Other* o = &c;
  printf("%d %d %d %d\n", b0->f(), b7->f(), b20->f(), b34->f());
  printf("%d %d %d\n", b0->g(), b20->g(), o->other());
  printf("%d %d %d\n", b0->make()->tag(), b20->make()->tag(), c.make()->tag());
  C18 c18;
  C0* e = &c18;
  printf("%d %d\n", e->f(), e->make()->tag());
  P3 p3;
  P4 p4;
  P0* q = &p3;
  P0* r = &p4;
  printf("%d %d %d %d\n", q->h(), q->k(), r->h(), r->k());
  return 0;
}
