/* Trees of operators on VMX vectors. A comparison is a vector (the front
   end types it so): word and float elements take one element-wise
   operator, bytes and halfwords are compared lane by lane in a temporary
   (all ones where true). Negation of integer lanes subtracts from a zero
   literal; float lanes are negated (+0.0 becomes -0.0, a NaN's sign flips).
   A brace list with run-time elements is built with every lane it leaves
   out zero. One routine per run: code generation may stop the first.
RUN: rm -f %t.out
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -DWORDS -s %t.s %s >> %t.out 2>&1 || true
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -DHALVES -s %t.s %s >> %t.out 2>&1 || true
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -DNEGATE -s %t.s %s >> %t.out 2>&1 || true
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -DLISTS -s %t.s %s >> %t.out 2>&1 || true
RUN: FileCheck %s < %t.out

CHECK-LABEL: before pre_irb: words
CHECK: ri=OP_VIEQ(a,b)
CHECK: ri=OP_VIGT(a,b)
CHECK: ri=TO_TAS(TY{{[0-9]+}},OP_VULE(ua,ub))
CHECK: ri=TO_TAS(TY{{[0-9]+}},OP_VFLTSS(fa,fb))
CHECK-LABEL: before pre_irb: halves
CHECK: TO_COMMA
CHECK-NEXT: [[A:.temp[0-9]+]]=sa
CHECK-NEXT: [[B:.temp[0-9]+]]=sb
CHECK-NEXT: *(TO_TAS(TY{{[0-9]+}},TO_TAS_LOG(&([[A]]))))=TO_TAS_I2(OP_INEGATE(OP_SEXT24(*(TO_TAS(TY{{[0-9]+}},TO_TAS_LOG(&([[A]])))))==OP_SEXT24(*(TO_TAS(TY{{[0-9]+}},TO_TAS_LOG(&([[B]])))))))
CHECK-COUNT-6: OP_INEGATE
CHECK-NEXT: U4:14{{.*}}OP_INEGATE{{.*}}U4:14{{.*}}U4:14
CHECK-NEXT: [[A]]
CHECK-LABEL: before pre_irb: negate
CHECK: ri=OP_VUSUB(TO_TAS(TY{{[0-9]+}},OP_VLDLIT(I4:0)),a)
CHECK: rf=OP_VFNEGATESS(fa)
CHECK-LABEL: before pre_irb: lists
CHECK: ri=OP_SCALARTOVECTOR(k,I4:2,k+I4:1,I4:0,I4:4)
CHECK: ri=OP_SCALARTOVECTOR(k,I4:0,I4:0,I4:0,I4:4)
*/
vector signed int a, b, ri;
vector unsigned int ua, ub;
vector float fa, fb, rf;
vector signed short sa, sb, rs;
#ifdef WORDS
void words(void) {
  ri = a == b;
  ri = a > b;
  ri = (vector signed int)(ua <= ub);
  ri = (vector signed int)(fa < fb);
}
#endif
#ifdef HALVES
void halves(void) { rs = sa == sb; }
#endif
#ifdef NEGATE
void negate(void) {
  ri = -a;
  rf = -fa;
}
#endif
#ifdef LISTS
void lists(int k) {
  ri = (vector signed int){k, 2, k + 1};
  ri = (vector signed int){k};
}
#endif
