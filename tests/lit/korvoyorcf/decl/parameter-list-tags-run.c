// Tags and enumerators declared in a definition's parameter list (or in
// its old-style parameter declarations) belong to the body: it uses them
// as constants, case labels, array bounds and types, an enumerator there
// hides a file-scope one only inside the function, and the results match
// the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
#include <stdio.h>

enum { Z = 100 };
int f(enum { A = -1, B } *e) { return B + (e ? 10 : A + 1); }
int g(struct T { int x; } *p) { struct T t = *p; return t.x; }
int h(enum E { P = 3, Q = 7 } v) {
  int a[Q];
  enum E w = P;
  switch (v) {
  case P: return w;
  case Q: return sizeof a / sizeof a[0] + 100;
  }
  return 0;
}
int shadow(enum { Z = 1, Z2 } x) { return Z * 10 + Z2 + x; }
int u(union U { int i; unsigned char c[4]; } *p) {
  union U v;
  v.i = 0x01020304;
  return v.c[0] * 10 + (p != 0);
}
int old(n) enum { R = 5 } n; { return n + R; }
int (*ret(enum { M = 2 } m))(int) { return m == M ? 0 : 0; }

int main(void) {
  struct { int x; } s = { 42 };
  printf("f %d %d\n", f(0), f((void *)&s));
  printf("g %d\n", g((void *)&s));
  printf("h %d %d %d\n", h(3), h(7), h(0));
  printf("shadow %d Z %d\n", shadow(5), Z);
  printf("u %d\n", u(0));
  printf("old %d\n", old(4));
  printf("ret %d\n", ret(2) == 0);
  return 0;
}
