/* A routine's translated tree, printed before the tree-level
   transformations (trace -tt0-1,2); the tree then passes them on towards
   the IR builder (trace -tt0-1,4).
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -tt0-1,4 -s %t.s %s > %t.out 2>&1 || true
RUN: FileCheck %s < %t.out
CHECK:      XPRINT: code: before pre_irb: f
CHECK-NEXT: TO_TREETOP L[[#END:]]
CHECK-NEXT: TO_FUNC_HEADER L[[#START:]]
CHECK-NEXT: TO_FUNCTION
CHECK-NEXT: f
CHECK-NEXT: TO_EXEC_STMT L[[#START]]
CHECK-NEXT: TO_BLOCK L[[#END]]
   The for loop: its init, then a while over the body and the increment.
CHECK-NEXT: TO_BLOCK L[[#START+2]]
CHECK-NEXT: i.1=I4:0
CHECK-NEXT: TO_WHILE L[[#START+2]]
CHECK-NEXT: i.1<I4:10
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: g=g+i.1
CHECK:      TO_WHILE L[[#START+3]]
CHECK-NEXT: g>I4:100
CHECK-NEXT: g=OP_IDIV(g,I4:2)
   An if without else at the default mopt: a three-kid LOGIF.
CHECK-NEXT: TO_LOGIF L[[#START+4]]
CHECK-NEXT: g==I4:3
CHECK-NEXT: return I4:1
CHECK-NEXT: TO_NOOP
   A conditional value is a select.
CHECK-NEXT: return TO_SELECT(g!=I4:0,h,I4:2) L[[#END]]
CHECK:      XPRINT: TREE BEFORE Pre-Irb_Transformations
CHECK:      XPRINT: TREE AFTER Pre-Irb_Transformations
CHECK-NOT:  tree-level transformations
*/
int g, h;
int f(void) {
  int i;
  for (i = 0; i < 10; i++) g += i;
  while (g > 100) g = g / 2;
  if (g == 3) return 1;
  return g ? h : 2;
}
