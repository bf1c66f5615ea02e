// A class rvalue assigned with the class's trivial operator= ("make(2) =
// s", "makep(3) = makep(4)", "static_cast<S&&>(t) = make(6)"): it stopped
// with "class prvalues used as lvalues is not available yet". The
// assignment is a call of operator=, which an rvalue takes too: a prvalue
// is assigned in a temporary, destroyed at the end of the full
// expression, an xvalue's object is assigned. The values and the
// destructions are g++'s (-O0 and -O2); a scalar prvalue or xvalue is
// still no modifiable lvalue (138).
// REQUIRES: qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DSCALAR %s 2>&1 | FileCheck --check-prefix=SCALAR %s --implicit-check-not=error
extern "C" int printf(const char*, ...);
struct S { int v; int a[2]; ~S() { printf("~S %d\n", v); } };
struct P { int v; };
S make(int v) { return S{v, {v, v}}; }
P makep(int v) { P p = { v }; return p; }
S&& as_rvalue(S& s) { return static_cast<S&&>(s); }
#ifdef SCALAR
int number();
// SCALAR: assignment-run.cpp([[@LINE+1]],{{[0-9]+}}): error 138: expression must be a modifiable lvalue
void scalar() { number() = 3; }
// Nor is a scalar xvalue, a member of a class prvalue among them (they
// were accepted by the compound assignments and the increments).
void xvalues(int i) {
  // SCALAR: assignment-run.cpp([[@LINE+1]],{{[0-9]+}}): error 138: expression must be a modifiable lvalue
  P().v += 1;
  // SCALAR: assignment-run.cpp([[@LINE+1]],{{[0-9]+}}): error 138: expression must be a modifiable lvalue
  makep(1).v++;
  // SCALAR: assignment-run.cpp([[@LINE+1]],{{[0-9]+}}): error 138: expression must be a modifiable lvalue
  --P{}.v;
  // SCALAR: assignment-run.cpp([[@LINE+1]],{{[0-9]+}}): error 138: expression must be a modifiable lvalue
  static_cast<int&&>(i) *= 2;
}
#endif
int main() {
  S s = make(1);
  printf("%d\n", (make(2) = s).v);
  printf("%d\n", (makep(3) = makep(4)).v);
  S t = make(5);
  static_cast<S&&>(t) = make(6);
  printf("%d\n", t.v);
  as_rvalue(t) = s;
  printf("%d %d\n", t.v, t.a[1]);
  int* ap = make(7).a;
  (void)ap;
  printf("end\n");
  return 0;
}
