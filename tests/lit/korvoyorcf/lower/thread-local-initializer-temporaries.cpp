// The temporaries a thread-local variable's initializer needs outside
// routines (a new-expression's pointer and the aggregate it copies to the
// new object, a class argument, also one of a class value the
// initialization routine makes in the object) are thread-local data as the
// variable is: two threads initializing theirs at once must not share them.
// So is the temporary a reference member keeps ("_ZGR1r_"). Those of a
// static variable's initializer stay in the unit's data: the two untyped
// ones (the pointer, the 8-byte aggregate); the 1-byte thread-local one is
// the unit's thread-local initialization guard.
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t.o | FileCheck --check-prefix=KEPT %s
// RUN: powerpc64-linux-gnu-readelf -sW %t.o | awk '$8 ~ /^LV\./ {print $4, $3}' | sort | FileCheck --match-full-lines %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O2 -s %t2.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t2.o | FileCheck --check-prefix=KEPT %s
// RUN: powerpc64-linux-gnu-readelf -sW %t2.o | awk '$8 ~ /^LV\./ {print $4, $3}' | sort | FileCheck --match-full-lines %s
struct P { int a, b; };
struct A { int v; A(int x) : v(x) {} ~A() {} };
struct R { const A& r; };
int f();
int h(const A& a);
thread_local P* p = new P{1, f()};
thread_local int n = h(A(3));
thread_local R r{A(4)};
struct B { int v; B(int x) : v(x) {} ~B() {} };
B make(const A& a);
thread_local B b = make(A(6));
P* q = new P{2, f()};
// KEPT: TLS LOCAL DEFAULT {{.*}} _ZGR1r_
// CHECK: NOTYPE 4
// CHECK-NEXT: NOTYPE 8
// CHECK-NEXT: TLS 1
// CHECK-NEXT: TLS 4
// CHECK-NEXT: TLS 4
// CHECK-NEXT: TLS 4
// CHECK-NEXT: TLS 4
// CHECK-NEXT: TLS 8
// CHECK-EMPTY:
