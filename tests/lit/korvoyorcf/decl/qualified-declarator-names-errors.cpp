// A declarator name qualified by neither a class nor a namespace is an
// error, also for a friend: an enumeration's name before "::" (g++: "is not
// a class or namespace"), and "::" in a parameter's name. A qualifier
// already reported (277) gets no second message. Before, each stopped with
// "qualified, conversion and destructor declarator names is not available
// yet" (the enumeration's without an error at all).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error' --implicit-check-not='not available'
enum E { e };
enum class F { f };
typedef int I;
// CHECK: ([[@LINE+1]],5): error 277: name followed by "::" must be a class or namespace name
void E::g() {}
// CHECK: ([[@LINE+1]],4): error 277: name followed by "::" must be a class or namespace name
int F::x = 1;
// CHECK: ([[@LINE+1]],5): error 277: name followed by "::" must be a class or namespace name
void I::h() {}
// CHECK: ([[@LINE+1]],11): error 284: qualified name is not allowed
void p(int ::x);
struct X {
  // CHECK: ([[@LINE+1]],14): error 277: name followed by "::" must be a class or namespace name
  friend void E::m();
  // CHECK: ([[@LINE+1]],14): error 277: name followed by "::" must be a class or namespace name
  friend void I::m();
};
// CHECK: ([[@LINE+1]],15): error 277: name followed by "::" must be a class or namespace name
void q() { int A::y; }
// The rest of the unit is read.
// CHECK: ([[@LINE+1]],12): error 145: a value of type "const char *" cannot be used to initialize an entity of type "int"
int after = 1 + "";
