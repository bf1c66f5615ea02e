// Static objects with init_priority are constructed in the order of their
// priorities, before the unit's objects without one (which keep the order
// of their definitions), with constructor-attribute routines of the
// priorities between them in their place, and destroyed in the opposite
// order: as the reference build runs them, at -O0 and -O2. Objects of one
// priority defined apart stay in the order of definition. The attribute on
// an object that is not of class type is refused (1233).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o2
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
// RUN: diff %t.ref %t.o2
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti+gnu_ext --c++11 -Xgnuversion=470 --display_error_number --no_code_gen -DREFUSED %s 2>&1 | FileCheck %s
#ifdef REFUSED
extern "C" int printf(const char *, ...);
#else
#include <stdio.h>
#endif

struct Noisy {
  const char *name;
  Noisy(const char *n) : name(n) { printf("construct %s\n", n); }
  ~Noisy() { printf("destroy %s\n", name); }
};

Noisy plain_first("plain-first");
Noisy late __attribute__((init_priority(300)))("late-300");
Noisy early __attribute__((init_priority(200)))("early-200");
Noisy plain_second("plain-second");
Noisy late_too __attribute__((init_priority(300)))("late-300-again");
Noisy pair[2] __attribute__((init_priority(150))) = {"pair-150-a", "pair-150-b"};
__attribute__((constructor(250))) static void between() { printf("routine 250\n"); }

struct Holder {
  static Noisy member;
};
Noisy Holder::member __attribute__((init_priority(120)))("member-120");

#ifdef REFUSED
// CHECK: init-priority.cpp([[@LINE+1]],{{[0-9]+}}): error 1233: the "init_priority" attribute can only be used for definitions of static data members and namespace scope variables of class types
int number __attribute__((init_priority(200))) = 1;
#endif

int main() {
  printf("main\n");
  return 0;
}
