// A member of a constexpr object read for its value ("A::r2.a", a member's
// member, an element of an array member, a floating member; of a static
// data member without an out-of-class definition, of a local constexpr
// object, of a mutable member's neighbour, of a union) is a constant: the
// object is not referenced. Before, the static member's reads left
// undefined references to "A::r2" at the link. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include -O2 -s %t/t.s %s
// RUN: FileCheck --check-prefix=SYM %s < %t/t.s
// SYM-NOT: _ZN1A2r2E
#include <stdio.h>
struct Q { int x; double d; };
struct P { int a; Q q; char c[3]; };
struct M { mutable int m; int k; };
union U { int i; float f; };
struct A {
  static constexpr P r2 = {3, {5, 2.5}, {'a', 'b', 'c'}};
  static constexpr int n = 7;
};
constexpr M gm = {1, 2};
constexpr U gu = {9};
int main() {
  constexpr P local = {1, {2, 0.5}, {'x', 'y', 'z'}};
  int x = A::r2.a;
  int y = A::r2.q.x + A::n;
  double d = A::r2.q.d * 2;
  int c = A::r2.c[1];
  int l = local.q.x + local.a;
  int m = gm.m + gm.k;
  int u = gu.i;
  printf("%d %d %g %d %d %d %d\n", x, y, d, c, l, m, u);
  return 0;
}
