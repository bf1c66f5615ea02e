// The integrated assembler numbers the lines it reads from the compiler as
// the assembly text numbers them: an error in inline assembly names the
// line of the -s text, after lines of their own, an empty line, a loop and
// an empty statement.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o %s > %t.out 2>&1
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s
// RUN: grep -n bogus %t.s >> %t.out
// RUN: FileCheck %s < %t.out

int f(int x)
{
  __asm__("bogus_one 1");
  __asm__("nop\n\n.rept 2\nnop\n.endr\nbogus_two 2");
  __asm__("nop");
  __asm__("");
  __asm__("bogus_three 3");
  return x;
}
// CHECK: <compiler>([[#ONE:]]) : error: Unrecognised opcode "bogus_one"
// CHECK: <compiler>([[#TWO:]]) : error: Unrecognised opcode "bogus_two"
// CHECK: <compiler>([[#THREE:]]) : error: Unrecognised opcode "bogus_three"
// CHECK: [[#ONE]]:	bogus_one 1
// CHECK: [[#TWO]]:bogus_two 2
// CHECK: [[#THREE]]:bogus_three 3
