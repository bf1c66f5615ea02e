// A function template's definition (and a class template's member
// function's) is checked where it stands for what
// depends on none of its parameters, whether or not a use ever
// instantiates it: each error at its file and line, given once (an
// instance reading the same statement does not give it again). Two errors
// g++ leaves to an instance (an argument that does not convert, a result
// of the wrong type: no instance could be valid) are reported at the
// definition too. The valid part has no message and runs against g++.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DVALID -s %t.o %s 2>&1 | count 0
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -pedantic-errors -DVALID %s
void takes_int(int);
int counter;
struct Point { int x, y; };
// Non-dependent statements that are valid give nothing, used or not.
template <class T> T twice(T v) {
  int local = 2;
  counter += local;
  Point p = {1, 2};
  takes_int(p.x + p.y);
  return v * local;
}
template <class T> void unused(T v) {
  for (int i = 0; i < 3; ++i) counter += i;
  if (counter > 10) { counter = 0; }
  takes_int(v.size());
}
namespace ns {
template <class T> int in_namespace(T v) { counter++; return v.get(); }
}
int use() { return twice(3) + twice(1L); }
#ifndef VALID
// A call over a parameter is the instances' to check, and so is any
// statement naming what such a statement names.
// CHECK: definition-check.cpp([[@LINE+1]],72): error 20: identifier "undeclared_other" is undefined
template <class T> void never_used(T v) { adl_found(v, 1); adl_found(); undeclared_other(); }
// CHECK: definition-check.cpp([[@LINE+2]],15): error 1623: too many arguments in function call to "takes_int"
template <class T> T used_twice(T v) {
  takes_int(1, 2);
  return v;
}
int uses() { return used_twice(1) + used_twice(2L); }
// CHECK: definition-check.cpp([[@LINE+2]],2): error 117: a break statement may only be used within a loop or switch
template <class T> void misplaced(T) {
  break;
}
// CHECK: definition-check.cpp([[@LINE+1]],54): error 1628: argument of type "const char *" is incompatible with parameter (1 of takes_int) of type "int"
template <class T> void wrong_argument(T) { takes_int("text"); }
// CHECK: definition-check.cpp([[@LINE+1]],48): error 121: return value type does not match the function type
template <class T> int wrong_result(T) { return "text"; }
// CHECK: definition-check.cpp([[@LINE+2]],12): error 65: expected a ";"
template <class T> void unended(T) {
  int j = 1 takes_int(j);
}
// A class template's member function, used by two instances: once.
// CHECK: definition-check.cpp([[@LINE+1]],63): error 20: identifier "undeclared_in_member" is undefined
template <class T> struct Holder { T v; T get() { counter = 1; undeclared_in_member(); return v; } };
int use_holder() { return Holder<int>().get() + static_cast<int>(Holder<long>().get()); }
#endif
