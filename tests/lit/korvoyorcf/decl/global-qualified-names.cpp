// "::name" as a declarator-id. At file scope the qualifier names the scope
// declared into: only a remark when the name is declared already, a
// warning in GNU C++ mode otherwise (the host g++ rejects both as extra
// qualification). In a namespace it names a scope that does not enclose
// the declaration. A friend keeps it and names the global function. In a
// block of a function of the global namespace it names the namespace a
// local extern or function declaration names: a remark when the entity is
// declared already, a warning (2570) otherwise, and an error for a
// definition of the global object. In a class it names a scope the member
// is not declared in (the host g++ rejects each of these).
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error: --implicit-check-not=warning:

int f();
int ::f() { return 1; }
// CHECK: global-qualified-names.cpp(16,4): warning: nonstandard qualified name in global scope declaration
int ::g() { return 2; }

namespace N {
// CHECK: global-qualified-names.cpp(20,4): error: function "f()" cannot be defined in the current scope
int ::f();
// CHECK: global-qualified-names.cpp(22,4): error: identifier "h" is undefined
int ::h();
}

int k(int);
class A {
  int p;
  friend int ::k(int);
  // CHECK: global-qualified-names.cpp(30,13): error: declaration is incompatible with "int k(int)"
  friend int ::k(long);
  // CHECK: global-qualified-names.cpp(32,13): error: identifier "none" is undefined
  friend int ::none();
};
int k(int v) {
  A a;
  a.p = v;
  return a.p + f() + g();
}

int counter;
int twice(int);
void local_declarations() {
  extern int ::counter;
  int ::twice(int);
  counter = twice(counter);
  // CHECK: global-qualified-names.cpp([[@LINE+1]],13): warning: the qualifier on this local declaration is ignored
  extern int ::undeclared_before;
  undeclared_before = 1;
  // CHECK: global-qualified-names.cpp([[@LINE+1]],6): error: variable "counter" cannot be defined in the current scope
  int ::counter;
}
namespace M {
void local_declaration() {
  // CHECK: global-qualified-names.cpp([[@LINE+1]],13): error: variable "counter" cannot be defined in the current scope
  extern int ::counter;
}
}

struct Other { void m(); };
struct Members {
  // CHECK: global-qualified-names.cpp([[@LINE+1]],6): error: variable "counter" cannot be defined in the current scope
  int ::counter;
  // CHECK: global-qualified-names.cpp([[@LINE+1]],7): error: function "Other::m()" cannot be defined in the current scope
  void ::Other::m();
  // CHECK: global-qualified-names.cpp([[@LINE+1]],7): error: function "Other::m()" cannot be defined in the current scope
  void Other::m();
  // CHECK: global-qualified-names.cpp([[@LINE+1]],7): error: class "Other" has no member "n"
  void Other::n();
  // CHECK: global-qualified-names.cpp([[@LINE+1]],7): warning: qualified name is not allowed in member declaration
  void Members::own();
};
