// "::name" as a declarator-id. At file scope the qualifier names the scope
// declared into: only a remark when the name is declared already, a
// warning in GNU C++ mode otherwise (the host g++ rejects both as extra
// qualification). In a namespace it names a scope that does not enclose
// the declaration. A friend keeps it and names the global function.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error: --implicit-check-not=warning:

int f();
int ::f() { return 1; }
// CHECK: global-qualified-names.cpp(11,4): warning: nonstandard qualified name in global scope declaration
int ::g() { return 2; }

namespace N {
// CHECK: global-qualified-names.cpp(15,4): error: function "f()" cannot be defined in the current scope
int ::f();
// CHECK: global-qualified-names.cpp(17,4): error: identifier "h" is undefined
int ::h();
}

int k(int);
class A {
  int p;
  friend int ::k(int);
  // CHECK: global-qualified-names.cpp(25,13): error: declaration is incompatible with "int k(int)"
  friend int ::k(long);
  // CHECK: global-qualified-names.cpp(27,13): error: identifier "none" is undefined
  friend int ::none();
};
int k(int v) {
  A a;
  a.p = v;
  return a.p + f() + g();
}
