// A constructor initializer may name a member of an anonymous union of its
// class (it was "not a nonstatic data member", 293); naming two members of
// one union is 829 (g++ rejects it too), also when one of them is inside
// an anonymous struct of the union; several members of an anonymous struct
// are each initialized (M below compiles), a member named twice is 360.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t
struct S { int v; S(int x) : v(x) {} ~S() {} };
struct U { union { int i; float f; }; int tag; U() : i(3), tag(1) {} U(int) : f(1), tag(2) {} };
struct V { union { S s; int j; }; V() : s(4) {} V(int) : j(0) {} ~V() {} };
struct N { int h; union { struct { short a, b; }; int all; }; N() : h(0), b(2) {} };
struct Two { union { int i; float f; }; Two() : i(1), f(2) {} };
// CHECK: anonymous-union-mem-initializers.cpp([[@LINE-1]],54): error 829: only one member of a union may be specified in a constructor initializer list
struct Again { union { int i; float f; }; Again() : i(1), i(2) {} };
// CHECK: anonymous-union-mem-initializers.cpp([[@LINE-1]],58): error 360:
struct M { union { struct { short a, b; }; int all; }; M() : a(1), b(2) {} };
struct Mixed { union { struct { short a, b; }; int all; }; Mixed() : a(1), all(2) {} };
// CHECK: anonymous-union-mem-initializers.cpp([[@LINE-1]],75): error 829:
struct Twice { struct { short a, b; }; Twice() : a(1), b(2), a(3) {} };
// CHECK: anonymous-union-mem-initializers.cpp([[@LINE-1]],61): error 360:
// CHECK-NOT: error
