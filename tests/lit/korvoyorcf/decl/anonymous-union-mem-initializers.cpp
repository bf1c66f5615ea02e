// A constructor initializer may name a member of an anonymous union of its
// class (it was "not a nonstatic data member", 293); naming two members of
// one union is 829 (g++ rejects it too); two members of an anonymous struct
// inside the union stop by name.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t
// RUN: not %korvoyorcf -Xc=cp --c++11 -DSTRUCT --no_code_gen %s 2>&1 | FileCheck --check-prefix=STOP %s
struct S { int v; S(int x) : v(x) {} ~S() {} };
struct U { union { int i; float f; }; int tag; U() : i(3), tag(1) {} U(int) : f(1), tag(2) {} };
struct V { union { S s; int j; }; V() : s(4) {} V(int) : j(0) {} ~V() {} };
struct N { int h; union { struct { short a, b; }; int all; }; N() : h(0), b(2) {} };
struct Two { union { int i; float f; }; Two() : i(1), f(2) {} };
// CHECK: anonymous-union-mem-initializers.cpp([[@LINE-1]],54): error 829: only one member of a union may be specified in a constructor initializer list
struct Again { union { int i; float f; }; Again() : i(1), i(2) {} };
// CHECK: anonymous-union-mem-initializers.cpp([[@LINE-1]],58): error 360:
// CHECK-NOT: error
#ifdef STRUCT
struct M { union { struct { short a, b; }; int all; }; M() : a(1), b(2) {} };
// STOP: korvoyorcf: constructor initializers of several members of an anonymous struct is not available yet
#endif
