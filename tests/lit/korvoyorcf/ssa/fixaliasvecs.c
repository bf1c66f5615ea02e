// -Xfixaliasvecs (on by default): before the SSA optimiser builds its
// graph the alias records' vectors are made symmetric: a call's vector
// takes in its own record, so calls sharing one vector (every load a call
// may reach, here) list each other (the alias lists of the ACIR dump
// after the optimiser, -tr33). -Xfixaliasvecs=0 leaves the vectors as
// the alias analysis made them; the objects are the same.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tr33 -c %s -s %t1.o | FileCheck --check-prefix=FIX %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xfixaliasvecs=0 -tr33 -c %s -s %t0.o | FileCheck --check-prefix=KEEP %s
// RUN: cmp %t1.o %t0.o

int g;
void h(int *);
void k(int);

int f(int *p, int i) {
  int a[8], b[8];
  a[i] = 3;
  b[i] = 4;
  h(&b[1]);
  k(a[i]);
  return g + *p + a[i] + b[i];
}

// FIX: $TN[[C1:[0-9]+]][cX] :- OP_INITCALL ( ) [m=[[C1]],[[C2:[0-9]+]],{{[0-9,]+}}]<h(
// FIX: $TN[[C2]][cX] :- OP_INITCALL ( ) [m=[[C2]],[[C1]],{{[0-9,]+}}]<k(
// KEEP: $TN[[C1:[0-9]+]][cX] :- OP_INITCALL ( ) [m=[[C1]],[[L:[0-9]+]],{{[0-9,]+}}]<h(
// KEEP: $TN[[C2:[0-9]+]][cX] :- OP_INITCALL ( ) [m=[[C2]],[[L]],{{[0-9,]+}}]<k(
