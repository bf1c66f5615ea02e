// A constant pointer to a data member converted to one of a derived class
// adds the base's offset to the field's: a field not at offset 0 of a base
// that is not at offset 0 read the wrong field (r.*dr was r.p1), and the
// comparison with a pointer converted at run time failed. Locals, globals,
// casts back toward the base (a negative offset), functions for contrast.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours2.out
#include <stdio.h>
struct P { int p1, p2; int gp() { return p2; } };
struct Q { int q; };
struct R : Q, P { int r; };
struct Z { int z[3]; };
struct S : Z, R { int s; };
int R::*g_dr = &P::p2;
int S::*g_ds = &P::p2;
int main() {
  R r; r.p1 = 1; r.p2 = 2; r.q = 3; r.r = 4;
  S s; s.p1 = 11; s.p2 = 12; s.q = 13; s.z[0] = 14; s.r = 15; s.s = 16;
  int R::*dr = &P::p2;
  int R::*dr2 = &R::p2;
  int P::*dp = &P::p2;
  int R::*dv = dp;
  printf("read %d %d %d %d %d\n", r.*dr, r.*dr2, r.*g_dr, r.*dv, r.*(&R::p2));
  printf("same %d %d %d\n", dv == &R::p2, dv == dr, g_dr == dv);
  printf("S %d %d %d\n", s.*g_ds, s.*static_cast<int S::*>(&P::p2), s.*static_cast<int S::*>(&R::r));
  // Back toward the base: the offset of R::q in P is negative.
  int P::*back = static_cast<int P::*>(static_cast<int R::*>(&Q::q));
  int P::*fwd = static_cast<int P::*>(&R::r);
  printf("back %d %d %d\n", r.*static_cast<int R::*>(back), r.*static_cast<int R::*>(fwd), back == static_cast<int P::*>(static_cast<int R::*>(&Q::q)));
  int (R::*fr)() = &P::gp;
  printf("fn %d\n", (r.*fr)());
  return 0;
}
