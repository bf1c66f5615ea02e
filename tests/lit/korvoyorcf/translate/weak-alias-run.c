// Weak and alias symbols of routines: a routine is two symbols, its
// descriptor (name) and its code (".name"), and each pragma or attribute
// applies to both. "#pragma weak" on a definition leaves both weak, so a
// strong definition of another unit (Inputs/weak-strong.c) wins without a
// link error; "#pragma weak a = b" (weak) and the alias attribute (global)
// define both symbols of the alias, so a call through the alias links and reaches the
// target. The exit status is the number of the first failed check, 42
// when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/strong.o %S/Inputs/weak-strong.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/strong.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/strong.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// Without the strong unit the weak definition is the one called.
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/alone %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/alone; test $? -eq 43'

// ASM-DAG: .weak pw
// ASM-DAG: .weak .pw
// ASM-DAG: .weak a
// ASM-DAG: a = b
// ASM-DAG: .weak .a
// ASM-DAG: .a = .b
// The alias attribute alone makes a global alias, as gcc's.
// ASM-DAG: .globl c
// ASM-DAG: c = b
// ASM-DAG: .globl .c
// ASM-DAG: .c = .b
// ASM-NOT: .weak {{\.?}}c

#pragma weak pw
int pw(void) { return 1; }
int b(void) { return 2; }
#pragma weak a = b
int a(void);
int c(void) __attribute__((alias("b")));
int (*through_pointer)(void) = c;
// A variable's alias is the same object (it was left undefined).
int object = 5;
extern int object_alias __attribute__((alias("object")));
// ASM-DAG: .globl object_alias
// ASM-DAG: object_alias = object
// An alias keeps its static target although nothing else names it (the
// variable was dropped and the alias left undefined).
static int hidden_object = 6;
extern int hidden_object_alias __attribute__((alias("hidden_object")));
static int hidden_routine(void) { return 7; }
int hidden_routine_alias(void) __attribute__((alias("hidden_routine")));
// ASM-DAG: hidden_object_alias = hidden_object
// ASM-DAG: {{^}}hidden_object:

int main(void) {
  if (a() != 2) return 1;
  if (c() != 2) return 2;
  if (through_pointer() != 2) return 3;
  if (&object_alias != &object || object_alias != 5) return 5;
  if (hidden_object_alias != 6 || hidden_routine_alias() != 7) return 6;
  if (pw() == 10) return 42;  // the strong definition
  return pw() == 1 ? 43 : 4;
}
