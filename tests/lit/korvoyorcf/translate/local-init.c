/* Scalar locals with initializers become assignments at their place in
   the body (a constant, or an expression converted to the local's type).
   Aggregates: 11 or more constant leaves are copied from a read-only
   image; fewer are stored one by one after the parts nobody gave are
   cleared (small gaps by 4-, 2- and 1-byte stores as alignment allows,
   more than 8 stores' worth by memset); strings are copied by memcpy and
   never beyond the array. The run test is local-init-run.c.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -s %t.s %s > %t.out 2>&1 || true
RUN: FileCheck %s < %t.out
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -s %t.agg.s %S/Inputs/local-aggregates.c > %t.agg.out 2>&1
RUN: FileCheck --check-prefix=AGG %s < %t.agg.out
RUN: FileCheck --check-prefix=IMAGE %s < %t.agg.s
CHECK:      XPRINT: code: before pre_irb: f
CHECK:      TO_EXEC_STMT
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: i.1=I4:3
CHECK-NEXT: d.1=OP_FLOATDS(g)
CHECK-NEXT: return OP_TRUNCSD(OP_FADDDDD(OP_FLOATDS(i.1),d.1))
AGG:      XPRINT: code: before pre_irb: f
AGG:      memcpy(&(big.1),&(AGGR.CONST.f.0),I4:48)
AGG-NOT:  big.1[
AGG:      TO_BYTE4(t.1,I4:0)=I4:0
AGG-NEXT: TO_BYTE4(t.1,I4:8)=I4:0
AGG-NEXT: t.1.b@4=x
AGG:      TO_BYTE2(w.1,I4:4)=I4:0
AGG-NEXT: TO_BYTE1(w.1,I4:6)=I4:0
AGG:      w.1.a@0=x
AGG-NEXT: w.1.d@7=I1:1
AGG:      memset(TO_TAS(TY{{[0-9]+}},TO_TAS_INT(&(z.1))+I4:4),I4:0,I4:40)
AGG-NEXT: z.1[I4:0]=x
AGG:      memcpy(&(str.1),&(ab),I4:3)
AGG:      TO_BYTE1(str.1,I4:3)=I4:0
AGG-NEXT: TO_BYTE1(str.1,I4:4)=I4:0
AGG-NEXT: TO_BYTE1(str.1,I4:5)=I4:0
AGG:      memcpy(&(exact.1),&(abc),I4:3)
AGG-NOT:  exact.1
AGG:      use(
IMAGE:      .rodata
IMAGE:      AGGR.CONST.f.0:
IMAGE-NEXT: .type AGGR.CONST.f.0,@object
IMAGE-NEXT: .size AGGR.CONST.f.0,48
IMAGE:      .long 0x1
IMAGE:      .long 0xc
*/
int g;
int f(void) {
  int i = 3;
  double d = g;
  return i + d;
}
