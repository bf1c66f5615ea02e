// A built-in operator on a class with several conversion functions whose
// results promote to the same type takes the one it needs no promotion
// for: "operator int" before "operator E" or "operator char" (they were
// ambiguous); a better object argument still comes first. A pointer
// offset takes the function giving ptrdiff_t (int here) before one needing
// a promotion or a conversion (the host g++, with a long ptrdiff_t, finds
// those ambiguous). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

enum E { e1 = 1, e2 = 2 };
struct S {
  int v;
  operator E() const { return e2; }
  operator int() const { return v; }
};
struct C {
  operator char() const { return 3; }
  operator int() const { return 4; }
};
struct L {
  operator long() const { return 2; }
  operator int() const { return 1; }
};
struct N {
  operator E() { return e1; }
  operator int() const { return 50; }
};

int main(void) {
  S a = {7}, b = {5};
  C c;
  N n;
  const N k = N();
  printf("int before E: %d %d %d %d %d\n", a * b, -a, a % b, a << 1, a < 6);
  printf("mixed: %g %d %d\n", a * 1.5, a == 7, a != e2);
  printf("int before char: %d %d\n", c * c, c + 1);
  int arr[8] = {10, 11, 12, 13, 14, 15, 16, 17};
  L l;
  printf("pointer offsets: %d %d %d %d\n", *(arr + a), arr[b], *(arr + c), *(arr + l));
  printf("object first: %d %d\n", n * n, k * k);
  return 0;
}
