// dynamic_cast: the forms that are errors (g++ -fsyntax-only agrees on
// each line) and those known at compile time (upcasts, casts to the same
// class), which build no run-time cast.
// RUN: %korvoyorcf -Xc=cp+bool+rtti --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
// RUN: sed -n '/^struct/,/^}/p;/^int known/,$p' %s | sed '/errors(/,/^}/d' > %t.cpp
// RUN: %korvoyorcf -Xc=cp+bool+rtti --c++11 -O0 -s %t.o %t.cpp
// RUN: powerpc64-linux-gnu-objdump -dr %t.o | FileCheck --check-prefix=STATIC %s
struct NP { int x; };
struct ND : NP { int y; };
struct P { virtual ~P() {} };
struct Q : P {};
struct R;
int errors(NP *p, const P *cp, P &r, int i, R *incomplete) {
  ND *a = dynamic_cast<ND *>(p);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 700: the operand of a runtime dynamic_cast must have a polymorphic class type
  Q *b = dynamic_cast<Q *>(cp);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 696: dynamic_cast cannot cast away const or other type qualifiers
  int *c = dynamic_cast<int *>(cp);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 697: the type in a dynamic_cast must be a pointer or reference to a complete class type, or void *
  Q *d = dynamic_cast<Q *>(i);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 698: the operand of a pointer dynamic_cast must be a pointer to a complete class type
  Q &e = dynamic_cast<Q &>(Q());
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 699: the operand of a reference dynamic_cast must be an lvalue of a complete class type
  R *f = dynamic_cast<R *>(&r);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 697
  P *g = dynamic_cast<P *>(incomplete);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 698
  Q *h = dynamic_cast<Q *>(0);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 698
  return a || b || c || d || f || g || h || &e;
}
// Known at compile time: no call of the run-time library.
int known(Q *q, P &r) {
  P *up = dynamic_cast<P *>(q);
  Q *same = dynamic_cast<Q *>(q);
  Q *null = dynamic_cast<Q *>((Q *)0);
  P &ref = dynamic_cast<P &>(r);
  return up == same && !null && &ref == up;
}
// STATIC-LABEL: <._Z5knownP1QR1P>:
// STATIC-NOT: __dynamic_cast
// STATIC: blr
// Without run-time type information only a cast to void* is possible.
// RUN: printf 'struct P { virtual ~P() {} };\nstruct Q : P {};\nQ *down(P *p) { return dynamic_cast<Q *>(p); }\nvoid *whole(P *p) { return dynamic_cast<void *>(p); }\n' > %t.nortti.cpp
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %t.nortti.cpp > %t.nortti 2>&1 || true
// RUN: FileCheck --check-prefix=NORTTI %s < %t.nortti --implicit-check-not='): error'
// NORTTI: (3,{{[0-9]+}}): error 1906: this dynamic_cast cannot be done without runtime type information, which is disabled
