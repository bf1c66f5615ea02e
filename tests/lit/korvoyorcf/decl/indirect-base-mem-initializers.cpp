// A constructor initializer naming an indirect non-virtual base is 294
// (g++ rejects it: not a direct base); an indirect virtual base and a
// direct base are accepted.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t
struct A { int a; A() : a(1) {} };
struct B : A {};
struct C : B { C() : A() {} };
// CHECK: indirect-base-mem-initializers.cpp([[@LINE-1]],21): error 294: indirect nonvirtual base class is not allowed
struct VB : virtual A {};
struct VC : VB { VC() : A(), VB() {} };
struct D : B { D() : B() {} };
// CHECK-NOT: error
