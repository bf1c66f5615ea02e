// A qualified name with no such member inside parentheses, where a type
// might stand, is reported like one outside them (it reached the code
// generator with no message).
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen --display_error_number %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
struct B { int v; };
struct S : B {};
// CHECK: (9,{{[0-9]+}}): error 136: class "S" has no member "Q"
int f() { return (S::Q); }
// CHECK: (11,{{[0-9]+}}): error 136: class "S" has no member "R"
int g() { return sizeof(S::R); }
// CHECK: (13,{{[0-9]+}}): error 136: class "B" has no member "W"
int h() { return sizeof(S::B::W + 1); }
// CHECK-NOT: error
int k() { return sizeof(S::B) + sizeof(B); }
