// asm functions: the body is assembly text kept as written, with holes in
// backquotes for the parameters (a hole naming a parameter stands for it,
// any other for the next parameter in order of the holes naming none),
// each the register the parameter arrives in. The functions are internal
// to the unit and keep the standard convention. A direct call is the text
// itself, written where the call would be with the arguments in their
// registers, unless the text defines a named label or branches anywhere
// but to a numbered local label: such a function, and any call through a
// pointer, is called out of line. The run checks each one at
// three register settings; the text also assembles with GNU as. The exit
// status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// RUN: FileCheck --check-prefix=CALLS %s < %t/a.s
// RUN: sed 's/@tocbase32//' %t/a.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in "-O0" "-O0 -Xreg=1" "-O0 -Xreg=2 -Xmopt=1 -Xinlinesize=200"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.txt
// RUN: FileCheck --check-prefix=STATUS %s < %t/runs.txt
// STATUS-COUNT-3: : 42

__asm int add3(int a, int b, int c)
{
  add `a`,`a`,`b`
  add `a`,`a`,`c`   # the sum stays in the result register
}
// CHECK-LABEL: .add3:
// CHECK: add %r3,%r3,%r4
// CHECK-NEXT: add %r3,%r3,%r5 # the sum stays in the result register
// CHECK: bclr 20,0

// Holes that name no parameter take the parameters in order; ";"
// separates statements.
__asm int subtract(int a, int b) { subf ``,``,`a` }
// CHECK-LABEL: .subtract:
// CHECK: subf %r3,%r4,%r3
__asm long twice_plus_one(long v, long one) { add `v`,`v`,`v` ; add `v`,`v`,`one` }
// CHECK-LABEL: .twice_plus_one:
// CHECK: add %r3,%r3,%r3 ; add %r3,%r3,%r4

// Nested braces are part of the text.
__asm void store_at(int *p, int v) {
  stw `v`,0(`p`)   # { kept }
}
// CHECK-LABEL: .store_at:
// CHECK: stw %r4,0(%r3) # { kept }

// Numbered local labels may be written again at each call.
__asm int clamp_zero(int v) {
  cmpwi `v`,0
  bge 1f
  li `v`,0
1:
}
// A named label keeps the function out of line.
__asm int negate_named(int v) {
again:
  neg `v`,`v`
}

int caller_first(int);
int use_later(void) { return caller_first(41); }
__asm int caller_first(int v) { addi `v`,`v`,1 }

void exit(int);
int main(void) {
  int cell = 0;
  int (*indirect)(int, int, int) = add3;
  int x = 5, y = 6;
  if (add3(10, 20, 12) != 42) exit(1);
  if (twice_plus_one(20, 1) != 41) exit(2);
  if (subtract(50, 8) != 42) exit(4);
  store_at(&cell, 7);
  if (cell != 7) exit(3);
  // The caller's values live across the text as across a call.
  if (add3(x, y, cell) != 18 || x != 5 || y != 6) exit(5);
  if (clamp_zero(-3) != 0 || clamp_zero(9) != 9) exit(6);
  if (negate_named(-42) != 42) exit(7);
  if (indirect(1, 2, 3) != 6) exit(9);
  if (use_later() != 42) exit(10);
  exit(42);
  return 0;
}
// The calls in place: no branch to the functions whose text stands in.
// CALLS-LABEL: .use_later:
// CALLS-NOT: bl
// CALLS: addi %r3,%r3,1
// CALLS-LABEL: .main:
// CALLS-NOT: bl .add3
// CALLS: add %r3,%r3,%r4
// CALLS-NEXT: add %r3,%r3,%r5 # the sum stays in the result register
// CALLS-NOT: bl .twice_plus_one
// CALLS: add %r3,%r3,%r3 ; add %r3,%r3,%r4
// CALLS-NOT: bl .subtract
// CALLS: subf %r3,%r4,%r3
// CALLS-NOT: bl .store_at
// CALLS: stw %r4,0(%r3) # { kept }
// CALLS-NOT: bl .clamp_zero
// CALLS: bge 1f
// CALLS: bge 1f
// CALLS: bl .negate_named
