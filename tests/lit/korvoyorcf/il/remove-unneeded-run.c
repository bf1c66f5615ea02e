// With --remove_unneeded_entities the unit keeps its roots and what they
// reach: external definitions (main among them, all were dropped), a static
// routine called from a local variable's initializer or from a switch, a
// static routine run by the constructor attribute, an alias's static target;
// an unreferenced static routine goes. The exit status is the number of the
// first failed check, 42 when all hold (C++: lower/remove-unneeded-cxx.cpp).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 --remove_unneeded_entities -s %t/prog.o %s 2>/dev/null
// RUN: powerpc64-linux-gnu-nm %t/prog.o | FileCheck --check-prefix=SYMS %s --implicit-check-not=unreferenced
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// SYMS-DAG: T .main
// SYMS-DAG: T .external
// SYMS-DAG: t .from_initializer
// SYMS-DAG: t .from_switch
// SYMS-DAG: t .at_start
// SYMS-DAG: d hidden

static int unreferenced(void) { return 1; }
static int from_initializer(int x) { return x + 1; }
static int from_switch(int x) { return x * 2; }
static int started;
__attribute__((constructor)) static void at_start(void) { started = 5; }
static int hidden = 6;
extern int hidden_alias __attribute__((alias("hidden")));

int external(int x) {
  int y = from_initializer(x);
  switch (y) {
    case 3: return from_switch(y);
    default: return 0;
  }
}

int main(void) {
  if (external(2) != 6) return 1;
  if (started != 5) return 2;
  if (hidden_alias != 6) return 3;
  return 42;
}
