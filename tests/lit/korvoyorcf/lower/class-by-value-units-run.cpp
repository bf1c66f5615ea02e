// Classes that are not trivial for calls (a copy or move constructor, a
// destructor) are passed by the address of a copy the caller makes and
// destroys, and returned in memory the caller gives, between two units
// (the second at -O2): the callee's parameter is the caller's copy (a class
// pointing into its own buffer still does), calls both ways, through
// pointers and virtual functions, and a callee that throws. The output is
// the GNU build's.
// EXCEPTIONS
// UNIT: Inputs/class-by-value-callees.cpp -O2
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
#include "Inputs/class-by-value.h"

int main_own_counted(Own o, Counted c) { return o.check() * 1000 + c.id + (c.self == &c) * 500; }
Small main_small(Small s) { return s; }
struct Derived : Base {
  int take(Own o, Small s) const { return o.check() * 10 + s.v + 7; }
};

int main() {
  Own a(1);
  // CHECK: own 101 102 103 105 10103104
  printf("own %d %d %d %d %d\n", own_value(a), own_value(Own(2)), own_value(own_made(2)), own_made(4).check(),
         own_twice(a, 3, Own(4)));
  Small s(5);
  // CHECK: small 1005 6 6 6
  printf("small %d %d %d %d\n", small_value(s), small_value(Small(6)), small_made(6).v, small_value(small_made(6)));
  Moved m(3);
  // CHECK: moved 113 104
  printf("moved %d %d\n", moved_value(m), moved_value(Moved(4)));
  {
    Counted c(7);
    // CHECK: counted 802 1
    printf("counted %d", counted_value(c, 0));
    printf(" %d\n", live);
    try {
      counted_value(Counted(20), 1);
    } catch (int id) {
      // CHECK: caught 20 live 1
      printf("caught %d live %d\n", id, live);
    }
  }
  // CHECK: live 0
  printf("live %d\n", live);
  Plain p = {3, 4};
  // CHECK: plain 34
  printf("plain %d\n", plain_value(p));
  int (*f)(Own, Counted) = main_own_counted;
  // CHECK: back 110519 live 0
  printf("back %d", call_back(f, 9));
  printf(" live %d\n", live);
  Base b;
  Derived d;
  // CHECK: virtual 1020002 1040
  printf("virtual %d %d\n", call_virtual(b, 2), call_virtual(d, 3));
  return 0;
}
