// A function template parameter that no parameter type of the function
// names (the callers give it: f<int>()) is 447: a warning with distinct
// template signatures or in C++11, an error in older C++ without them (see
// function-template-messages.cpp). A conversion function template's
// result names it, and member templates are not checked. The unit
// compiles.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number -s %t.s %s 2>&1 | FileCheck %s --implicit-check-not=447
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+tmplname --display_error_number -s %t.s %s 2>&1 | FileCheck %s --implicit-check-not=447
template <class T> int f() { return sizeof(T); }
// CHECK: (9,16): warning 447: template parameter "T" is not used in declaring the parameter types of function template "f"
template <class T, class U> T g(U) { return T(); }
// CHECK: (11,16): warning 447: template parameter "T" is not used in declaring the parameter types of function template "g"
template <class T> T h(T* = 0) { return T(); }
struct C {
  template <class T> operator T*() const { return 0; }
  template <class T> static int sf() { return 1; }
};
int main() {
  C c;
  int* p = c;
  return f<int>() + g<int>(1.0) + h<int>() + C::sf<char>() + (p != 0);
}
