// asm functions: the body is assembly text kept as written, with holes in
// backquotes for the parameters (a hole naming a parameter stands for it,
// any other for the next parameter in order of the holes naming none),
// each the register the parameter arrives in. The functions are internal to the unit, keep the
// standard convention and are never inlined. The run checks each one at
// three register settings; the text also assembles with GNU as. The exit
// status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// RUN: sed 's/@tocbase32//' %t/a.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in "-O0" "-O0 -Xreg=1" "-O0 -Xreg=2 -Xmopt=1 -Xinlinesize=200"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 $o -s %t/prog.o %s && \
// RUN:   python3 %S/../../../e2e/fixrelocs.py %t/crt0.o %t/prog.o %t/exit.o && \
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

void exit(int);
int main(void) {
  int cell = 0;
  if (add3(10, 20, 12) != 42) exit(1);
  if (twice_plus_one(20, 1) != 41) exit(2);
  if (subtract(50, 8) != 42) exit(4);
  store_at(&cell, 7);
  if (cell != 7) exit(3);
  exit(42);
  return 0;
}
