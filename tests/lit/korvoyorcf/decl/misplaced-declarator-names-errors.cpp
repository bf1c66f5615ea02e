// Declarations g++ refuses that were taken without an error: a class
// template's specialization without "template<>" (797, an error in C++11),
// a name qualified by a class declared in a block (553; 136 when the class
// has no such member) and a qualified template parameter name (284). The
// rest of the unit is read.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error' --implicit-check-not='): warning' --implicit-check-not='not available'
struct A {
  static int x;
  void g();
};
const int N = 3;
int use_n = N;
template <class T> struct B {};
template <> struct B<char> {};
// CHECK: ([[@LINE+1]],7): error 797-D: specializing class template "B<int>" requires "template<>" syntax
struct B<int> {
  int m;
};
void f() {
  // CHECK: ([[@LINE+1]],6): error 553: member "A::x" cannot be defined in the current scope
  int A::x;
  // CHECK: ([[@LINE+1]],7): error 553: function "A::g()" cannot be defined in the current scope
  void A::g();
  // CHECK: ([[@LINE+1]],6): error 136: class "A" has no member "z"
  int A::z;
}
// CHECK: ([[@LINE+1]],14): error 284: qualified name is not allowed
template <int ::N> struct C {};
// CHECK: ([[@LINE+1]],14): error 284: qualified name is not allowed
template <int A::x> struct D {};
// CHECK: ([[@LINE+1]],12): error 145: a value of type "const char *" cannot be used to initialize an entity of type "int"
int after = 1 + "";
