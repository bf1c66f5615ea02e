// Classes with defaulted or deleted copy and move constructors passed and
// returned by value between two units (the second at -O2): a copy made by
// a defaulted move constructor is bitwise, so the class goes in registers
// as the common C++ ABI has it; the members defaulted in the class are
// inline (both units define them, the program links). The output is the
// GNU build's; the code form of the callees shows which way each goes.
// UNIT: Inputs/trivial-for-calls-callees.cpp -O2
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -O2 -w -I%S/../../../e2e/include -s %t/callees.o %S/Inputs/trivial-for-calls-callees.cpp
// RUN: powerpc64-linux-gnu-objdump -d %t/callees.o | FileCheck --check-prefix=FORM %s
// In registers: the value arrives in r3 (stored to the parameter's home).
// FORM-LABEL: <._Z9take_copy7DefCopy>:
// FORM-NOT: 0(r3)
// FORM: blr
// FORM-LABEL: <._Z9take_move7DefMove>:
// FORM-NOT: 0(r3)
// FORM: blr
// FORM-LABEL: <._Z14take_move_only8MoveOnly>:
// FORM-NOT: 0(r3)
// FORM: blr
// In memory: r3 is the address of the caller's copy.
// FORM-LABEL: <._Z9take_dtor8WithDtor>:
// FORM: 0(r3)
// FORM-LABEL: <._Z9take_user8UserCopy>:
// FORM: 0(r3)
// FORM-LABEL: <._Z11take_holder6Holder>:
// FORM-NOT: 0(r3)
// FORM: blr
#include "Inputs/trivial-for-calls.h"

int main() {
  DefCopy c(10);
  DefMove m(20);
  MoveOnly o(30);
  NoCopy n(40);
  UserCopy u(60);
  Holder h(70);
  AllDefaulted a;
  int r1 = take_copy(c);
  int r2 = take_move(static_cast<DefMove&&>(m));
  int r3 = take_move_only(static_cast<MoveOnly&&>(o));
  int r4 = take_no_copy(n);
  // The caller's copy is destroyed after the call.
  int r5 = take_dtor(WithDtor(50)) * 10 + WithDtor::destroyed;
  int r6 = take_user(u);
  int r7 = take_holder(static_cast<Holder&&>(h));
  int r8 = take_all(a);
  // CHECK: 11 22 33 44 550 166 77 9
  printf("%d %d %d %d %d %d %d %d\n", r1, r2, r3, r4, r5, r6, r7, r8);
  // CHECK: 10 20 30 40 60 70 1 1
  printf("%d %d %d %d %d %d %d %d\n", c.x, m.x, o.x, n.x, u.x, h.m.x, a.c.x, WithDtor::destroyed);
  // CHECK: 10 12 21
  printf("%d %d %d\n", make_move(5).x, make_move_only(4).x, take_move(make_move(9).x + 1));
  return 0;
}
