/* Scalar locals with initializers become assignments at their place in
   the body (a constant, or an expression converted to the local's type);
   an aggregate initializer stops clearly until those are built.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -s %t.s %s > %t.out 2>&1 || true
RUN: FileCheck %s < %t.out
RUN: printf 'int f(void) { int a[3] = {1, 2}; return a[0]; }\n' > %t.agg.c
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -s %t.agg.s %t.agg.c > %t.agg.out 2>&1
RUN: FileCheck --check-prefix=AGG %s < %t.agg.out
CHECK:      XPRINT: code: before pre_irb: f
CHECK:      TO_EXEC_STMT
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: i.0=I4:3
CHECK-NEXT: d.0=OP_FLOATDS(g)
CHECK-NEXT: return OP_TRUNCSD(OP_FADDDDD(OP_FLOATDS(i.0),d.0))
AGG: korvoyorcf: initialisation of local aggregates is not available yet
*/
int g;
int f(void) {
  int i = 3;
  double d = g;
  return i + d;
}
