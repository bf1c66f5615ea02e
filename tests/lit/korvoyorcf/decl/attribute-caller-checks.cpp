// The caller's side of warn_unused_result and nonnull in GNU C++, as g++
// warns of them: a discarded result of a marked member function (through
// "." and "->"), static member, function returning a class, or template
// instance's call (a member template's too) gives 1749, also under static_cast<void>; a null pointer
// argument (0, __null, nullptr, a cast of 0) for a nonnull parameter of a
// member function (index 2 is its first parameter) gives 1721.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+gnu_ext --c++11 -Xgnuversion=470 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=warning
struct S {
  __attribute__((warn_unused_result)) int m();
  static __attribute__((warn_unused_result)) int s();
  __attribute__((nonnull(2))) void take(char *p, char *q);
};
struct C { int x; C(); ~C(); };
// A member template defined in its class: the instance's definition is
// read at the end of the unit, after the call.
struct M { template <class U> __attribute__((warn_unused_result)) U to() const { return U(1); } };
__attribute__((warn_unused_result)) C make();
__attribute__((warn_unused_result)) int f();

void t(S s, S *p, char *z) {
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  s.m();
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  p->m();
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  S::s();
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  make();
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  static_cast<void>(f());
  M mm;
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  mm.to<int>();
  int k = f() + s.m() + mm.to<int>();
  C c = make();
  (void)k;
  (void)c;
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument provided for parameter marked with attribute "nonnull"
  s.take(0, z);
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument
  p->take(__null, z);
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument
  s.take(nullptr, z);
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument
  s.take((char *)0, 0);
  s.take(z, 0);
}

// The instance is made at the end of the unit.
template <class T> int use(T t) {
  // CHECK: attribute-caller-checks.cpp([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  t.m();
  return t.m();
}
template int use<S>(S);
