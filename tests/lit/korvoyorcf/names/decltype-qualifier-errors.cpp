// A decltype qualifier or base that is not a class: the messages g++ gives
// too (each line is an error there).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
struct S { int v; };
S s;
int b = decltype(1)::x;
// CHECK: ([[@LINE-1]],8): error 2675: "int" is not a class or scoped enumeration
struct D : decltype(s.v) {};
// CHECK: ([[@LINE-1]],11): error 265: invalid base class
struct D2 : S { D2() : decltype(b)(1) {} };
// CHECK: ([[@LINE-1]],23): error 2640: not a base class of class "D2"
decltype(s)::nope n;
// CHECK: ([[@LINE-1]],0): error 20: identifier "nope" is undefined
class P { enum E { A = 5 }; public: enum F { B = 6 }; };
int ok = P::F::B;
int d = P::E::A;
// CHECK: ([[@LINE-1]],11): error 266-D: enum "P::E" (declared at line [[@LINE-3]]) is inaccessible
