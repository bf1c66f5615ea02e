/* With -Xxopt above 3 the escape analysis runs over every routine before
   any is translated: a local handed to a parameter whose address is never
   stored, passed on or returned goes by reference (TO_REF); one whose
   parameter is returned in a computed value, stored in a global or passed
   on keeps its address, and so does a local whose address is also taken in
   the caller. Routines defined after the caller still count.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -Xreg=1 -tt0-1,2 -s %t.s %s > %t.out 2>&1
RUN: FileCheck %s < %t.out
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=1 -tt0-1,2 -s %t.s %s > %t.plain 2>&1
RUN: FileCheck --check-prefix=PLAIN %s < %t.plain

CHECK-LABEL: XPRINT: code: before pre_irb: caller
CHECK: return get(&(x.1))+keep(&(y.1))+back(&(z.1))+deref(TO_REF(w.1))+deref(&(v.1))+*pv.1 L

PLAIN-LABEL: XPRINT: code: before pre_irb: caller
PLAIN: deref(&(w.1))
PLAIN-NOT: TO_REF
*/
int *saved;
int caller(void) {
  int x = 1, y = 2, z = 3, w = 4, v = 5;
  int *pv = &v;
  return get(&x) + keep(&y) + back(&z) + deref(&w) + deref(&v) + *pv;
}
int get(int *p) { return *p + 1; }
int keep(int *p) {
  saved = p;
  return 0;
}
int *ret(int *p) { return p; }
int back(int *p) { return *ret(p); }
int deref(int *p) {
  int v = *p;
  return v;
}
