// In C++11 "{}" as the initializer of a scalar element of a braced list
// value-initializes it (zero), at file scope and in a block, inside
// structures and arrays, and where braces are elided (there a "{}" met
// at the start of a structure element initializes the whole element).  The
// reference is the cross g++.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o0
// RUN: diff %t/ref %t/o0
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o2
// RUN: diff %t/ref %t/o2
#include <stdio.h>

struct M { int a; int b; int c; };
struct P { double x; int *p; char c; M m; };
M m = {3, {}, 4};
int x = {};
double d = {};
int arr[4] = {1, {}, 2, {}};
P p = {1.5, {}, {}, {7, {}, 9}};
M flat[3] = {1, {}, 3, {}, 5};

static void show(const char *name, const M &v) { printf("%s %d %d %d\n", name, v.a, v.b, v.c); }

int main() {
  volatile int seven = 7;
  M l = {seven, {}, seven + 1};
  int y = {};
  int la[3] = {seven, {}, seven};
  P lp = {2.5, {}, {}, {seven, {}, {}}};
  show("m", m);
  show("l", l);
  show("p.m", p.m);
  show("lp.m", lp.m);
  show("flat0", flat[0]);
  show("flat1", flat[1]);
  show("flat2", flat[2]);
  printf("x %d d %g y %d\n", x, d, y);
  printf("arr %d %d %d %d la %d %d %d\n", arr[0], arr[1], arr[2], arr[3], la[0], la[1], la[2]);
  printf("p %g %d %d lp %g %d %d\n", p.x, p.p == 0, p.c, lp.x, lp.p == 0, lp.c);
  return 0;
}
