// Microsoft __asm blocks: a braced block or the rest of a line (a ";"
// starts a comment) is written into the assembly in place, as plain asm;
// at file scope it joins the file's asm text. The text here increments a
// counter twice, so the program prints 42 where the blocks were dropped
// or misplaced it would print 40.
// REQUIRES: qemu-ppc64
// RUN: %korvoyorcf -Xc=mixed+msvc_ext+c99 -O0 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: FileCheck --check-prefix=FILE %s < %t.s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=mixed+msvc_ext+c99 -O0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=mixed+msvc_ext+c99 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// CHECK: 42
// FILE:      .globl marker
// FILE-NEXT: .set marker, 7
// ASM-LABEL: .bump:
// ASM:      lis 9,counter@ha
// ASM-NEXT: lwz 10,counter@l(9)
// ASM-NEXT: addi 10,10,1
// ASM-NEXT: stw 10,counter@l(9)
// ASM-NOT:  load
// ASM-LABEL: .bump_line:
// ASM:      lis 9,counter@ha
// ASM-NEXT: lwz 10,counter@l(9)
// ASM-NOT:  comment
int printf(const char*, ...);
int counter = 40;
__asm {
  .globl marker
  .set marker, 7
}
void bump(void) {
  __asm {
    lis 9,counter@ha
    lwz 10,counter@l(9)   ; load
    addi 10,10,1
    stw 10,counter@l(9)
  }
}
void bump_line(void) {
  __asm lis 9,counter@ha ; a comment to the end of the line
  __asm lwz 10,counter@l(9)
  __asm addi 10,10,1
  __asm stw 10,counter@l(9)
}
int main(void) {
  bump();
  bump_line();
  printf("%d\n", counter);
  return 0;
}
