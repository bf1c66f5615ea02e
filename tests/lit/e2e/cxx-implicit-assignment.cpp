// Implicit copy assignment operators that do more than a bitwise copy run
// as the reference build runs them: each member is assigned in declaration
// order, a member of class type by its own operator= (also inside an
// enclosing class's implicit operator=), arrays of values as a whole, and
// the result designates the assigned object.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

struct Counted {
  int v;
  Counted& operator=(const Counted& o) {
    v = o.v + 100;
    printf("Counted= %d\n", v);
    return *this;
  }
};

struct Holder {
  int x;
  Counted c;
  int y[3];
  Counted d;
};

struct Outer {
  Holder h;
  char tag;
};

int main() {
  Holder a = {1, {2}, {3, 4, 5}, {6}};
  Holder b = {7, {8}, {9, 10, 11}, {12}};
  Holder& r = (a = b);
  printf("%d %d %d %d %d %d r=%d\n", a.x, a.c.v, a.y[0], a.y[1], a.y[2], a.d.v, r.x);
  Outer o1 = {{0, {0}, {0, 0, 0}, {0}}, 'a'};
  Outer o2 = {{20, {21}, {22, 23, 24}, {25}}, 'z'};
  o1 = o2;
  printf("%d %d %d %d %c\n", o1.h.x, o1.h.c.v, o1.h.y[2], o1.h.d.v, o1.tag);
  return 0;
}
