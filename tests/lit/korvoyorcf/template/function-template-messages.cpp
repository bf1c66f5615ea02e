// The messages of function templates: an error in an instance's body is
// reported at the template's tokens with the instantiation it comes from;
// a deduction conflict lists the argument types; a redeclaration that adds
// a default argument is 804 before the template was used and 805 after;
// unbounded recursion stops at the instantiation limit (1616: extern after explicit).
// RUN: not %korvoyorcf -Xc=cp --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
template <class T> T body(T v) {
  int *p = v;
  return v;
}
int use_body() { return body(1); }
template <class T> T mx(T a, T b) { return a < b ? b : a; }
int conflict() { return mx(1, 2.0); }
template <class T> void late(T, int);
template <class T> void late(T, int = 1);
template <class T> void used(T, int);
void call_used() { used(1, 2); }
template <class T> void used(T, int = 1);
template <int N> int rec() { return rec<N + 1>(); }
int start() { return rec<0>(); }
template <class T> T make();
template <class T> T id(T v) { return v; }
template int id<int>(int);
extern template int id<int>(int);
// The declarations' messages come first, the instances' at the end of the unit.
// CHECK: (14,24): error 305: no instance of function template "mx" matches the argument list
// CHECK-NEXT: argument types are: (int, double)
// CHECK: (16,24): warning 804: specifying a default argument when redeclaring an unreferenced function template is nonstandard
// CHECK: (19,24): error 805: specifying a default argument when redeclaring an already referenced function template is not allowed
// CHECK: (20,14): error 447: nontype "N" is not used in declaring the parameter types of function template "rec"
// CHECK: (22,16): error 447: template parameter "T" is not used in declaring the parameter types of function template "make"
// GNU C++ lets "extern template" after the explicit instantiation pass with a warning.
// CHECK: (25,20): warning 1616: "extern template" cannot follow explicit instantiation of function "id(int)"
// CHECK: (9,11): error 145: a value of type "int" cannot be used to initialize an entity of type "int *"
// CHECK: detected during instantiation of "int body(int)" at line 12
// CHECK: (20,36): error 458: excessive recursion at instantiation of function template "rec"
// CHECK: detected during instantiation of "int rec()" at line 20
