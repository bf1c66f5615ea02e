// Empty braces value-initialize an object of a class whose default
// constructor the user did not provide (implicit, or defaulted in the
// class): the object is zeroed, then the constructor sets the members it
// initializes. Members without initializers read 0 in every form: a
// variable, a copy-list initialization, a temporary, a new expression, a
// member initializer, an array element, a static, arrays of arrays (whole
// or in part listed) and a member that is one. The stack is dirtied
// before each so a missing zeroing shows. The output is the GNU build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
#include <stdio.h>
#include <stdlib.h>

struct Nsdmi {  // implicit default constructor: b only
  int a;
  int b = 2;
};
struct Defaulted {  // defaulted in the class: not user-provided
  Defaulted() = default;
  Defaulted(int x) : a(x), b(x) {}
  int a;
  int b = 3;
};
struct Poly {  // a virtual pointer too
  virtual int get() { return a * 100 + b; }
  int a;
  int b = 4;
};
struct Holder {
  Nsdmi n;
  Holder() : n{} {}
};
struct Provided {  // user-provided: no zeroing, c keeps what it is given
  Provided() : c(7) {}
  int c;
};

__attribute__((noinline)) void dirty()
{
  volatile int junk[128];
  for (int i = 0; i < 128; ++i) junk[i] = 0x55 + i;
}

__attribute__((noinline)) int variable() { Nsdmi z{}; return z.a * 100 + z.b; }
__attribute__((noinline)) int copy_list() { Nsdmi z = {}; return z.a * 100 + z.b; }
__attribute__((noinline)) int defaulted() { Defaulted d{}; return d.a * 100 + d.b; }
__attribute__((noinline)) int polymorphic() { Poly p{}; return p.get(); }
__attribute__((noinline)) int temporary() { return Nsdmi{}.a * 100 + Defaulted{}.a * 10 + Nsdmi{}.b; }
__attribute__((noinline)) int member() { Holder h; return h.n.a * 100 + h.n.b; }
__attribute__((noinline)) int element() { Nsdmi arr[2]{{}, {}}; return arr[1].a * 100 + arr[1].b; }
struct Grid {  // an aggregate with an array of arrays
  Nsdmi cells[2][3];
  int z;
};
__attribute__((noinline)) int arrays()
{
  Nsdmi whole[2][3]{};
  Nsdmi part[2][3] = {{{}}, {}};
  Grid grid{{}, 4};
  static Grid kept{};
  return whole[1][2].b * 1000 + part[1][2].a * 100 + grid.cells[1][2].b * 10 + kept.cells[1][1].b + grid.z;
}
__attribute__((noinline)) int provided() { Provided p{}; return p.c; }

__attribute__((noinline)) int heap()
{
  // The allocation is dirtied first: malloc then free, then new.
  void *m = malloc(sizeof(Defaulted));
  ((volatile int *)m)[0] = 0x77;
  free(m);
  Defaulted *d = new Defaulted{};
  int r = d->a * 100 + d->b;
  delete d;
  return r;
}

int main()
{
  int (*tests[])() = {variable, copy_list, defaulted, polymorphic, temporary, member, element, provided, heap, arrays};
  for (int i = 0; i < (int)(sizeof tests / sizeof *tests); ++i) {
    dirty();
    printf("%d: %d\n", i, tests[i]());
  }
  return 0;
}
// CHECK: 0: 2
// CHECK: 1: 2
// CHECK: 2: 3
// CHECK: 3: 4
// CHECK: 4: 2
// CHECK: 5: 2
// CHECK: 6: 2
// CHECK: 7: 7
// CHECK: 8: 3
// CHECK: 9: 2026
