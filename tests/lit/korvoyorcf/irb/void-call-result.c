// A call of a void function has no result: nothing is copied out of r3
// after it (the void type is a 4-byte scalar of the front end, which once
// made every such call copy and zero-extend r3 into a register), also
// through a pointer and in a conditional or comma expression.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o0.s %s
// RUN: FileCheck %s < %t.o0.s
// CHECK-NOT: {{%r3,%r3$|rldicl.*,0,32$}}

extern void sink(int);
void (*fp)(int);

int f(int a) {
  sink(a);
  sink(a + 1);
  return a;
}

void g(int a) {
  fp(a);
  a ? sink(1) : sink(2);
  (sink(3), a);
  return sink(4);
}
