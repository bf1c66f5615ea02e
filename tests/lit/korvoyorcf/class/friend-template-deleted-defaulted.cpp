// Friend function templates defined in their class with "= delete" declare
// deleted templates (a call of an instance is 1931, as g++ refuses it);
// "= default" is 1929 there and on namespace function templates (g++: "a
// template cannot be defaulted"). (Function-try-block bodies: corpus
// cxx_function_template_try_blocks.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct A {
  int k;
  template <class T> friend void del(T, A) = delete;
};
struct B {
  template <class T> friend int dflt(T, B) = default;
  // CHECK: ([[@LINE-1]],43): error 1929: "= default" can only appear on
};
template <class T> void f(T) = default;
// CHECK: ([[@LINE-1]],29): error 1929: "= default" can only appear on
template <class T> int g(T) = 3;
// CHECK: ([[@LINE-1]],28): error 146: function template "g" may not be initialized
void use() { del(1, A{2}); }
// CHECK: ([[@LINE-1]],13): error 1931: function "del(int, A)" (declared at line 10) cannot be referenced -- it is a deleted function
