// The trivial assignment of a class whose tail padding a derived class
// fills (members after a base that is no POD, bit-fields ending inside a
// word) writes the bytes the class owns: assigned through a reference or
// pointer, by a derived class's operator= naming the base's, as a chained
// or read result, from a call's result and by a defaulted operator=, it
// wrote the whole size and overwrote the derived class's members (the
// copy of a large base by block, of a bit-field base by its word). Whole
// objects still copy as a whole. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -funsigned-bitfields -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours2.out
#include <stdio.h>

struct A {
  int a[6];
  short c;
  A(int k = 0) : c((short)k) { for (int i = 0; i < 6; ++i) a[i] = k + i; }
};
// d and e sit in A's tail padding.
struct B : A {
  char d, e;
  B(int k = 0) : A(k), d(3), e(4) {}
  B& operator=(const B& o) { A::operator=(o); d = o.d; return *this; }
};
struct Bf { unsigned f1 : 3; unsigned f2 : 9; Bf() : f1(5), f2(300) {} };
struct Bg : Bf { unsigned char g : 4; char h; Bg() : g(11), h('h') {} };
// Defaulted assignments are trivial too.
struct A2 {
  int a[6];
  short c;
  A2(int k = 0) : c((short)k) {}
  A2& operator=(const A2&) = default;
  A2& operator=(A2&&) = default;
};
struct B2 : A2 { char d; B2() : d(5) {} };
A make(int k) { return A(k); }
A& pick(B* b, int i) { return b[i]; }
void assign(A& to, const A& from) { to = from; }
void move_assign(A& to, A& from) { to = static_cast<A&&>(from); }

int main() {
  printf("%d %d %d\n", (int)sizeof(A), (int)sizeof(B), (int)sizeof(Bg));
  B b[3] = {B(1), B(2), B(3)};
  A& r0 = b[0];
  assign(r0, b[1]);
  printf("%d %d %d %d\n", b[0].a[5], b[0].c, b[0].d, b[0].e);
  b[2].d = 9;
  move_assign(b[2], b[0]);
  printf("%d %d\n", b[2].c, b[2].d);
  (r0 = make(9)).a[1] += 100;
  printf("%d %d %d\n", b[0].a[1], b[0].c, b[0].d);
  pick(b, 1) = pick(b, 2) = make(7);
  printf("%d %d %d %d\n", b[1].c, b[1].d, b[2].c, b[2].d);
  int i = 0;
  pick(b, i++) = A(40);
  printf("%d %d %d\n", i, b[0].c, b[0].d);
  A copy = (r0 = A(41));
  printf("%d %d %d\n", copy.c, b[0].c, b[0].d);
  b[1].d = 77;
  b[1].e = 78;
  b[0] = b[1];
  printf("%d %d %d\n", b[0].c, b[0].d, b[0].e);
  A whole;
  whole = b[2];
  A arr[2];
  arr[1] = make(5);
  printf("%d %d\n", whole.c, arr[1].c);
  B2 u, v;
  v.c = 9;
  v.d = 50;
  static_cast<A2&>(u) = static_cast<A2&>(v);
  printf("%d %d\n", u.c, u.d);
  u.A2::operator=(A2(11));
  printf("%d %d\n", u.c, u.d);
  Bg g1, g2;
  g2.f1 = 2; g2.f2 = 17; g2.g = 3; g2.h = 'z';
  static_cast<Bf&>(g1) = g2;
  printf("%u %u %u %c\n", g1.f1, g1.f2, g1.g, g1.h);
  Bf& bf = g1;
  bf = Bf();
  printf("%u %u %u %c\n", g1.f1, g1.f2, g1.g, g1.h);
  return 0;
}
