// Explicit specializations of member function templates named through
// their class (plain class and class template instance): after a use
// (1464), with no template of that form (495), a second definition (248);
// a plain member function named so is 794. g++ rejects the same lines.
// Run-time uses: corpus cxx_member_function_template_specializations.cpp.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct B {
  template <class U> int f(U) { return 1; }
  int plain(int);
};
template <class T> struct A { template <class U> int f(U) { return 2; } };
int use(B &b, A<int> &a) { return b.f(1L) + a.f(2L); }
template <> int B::f<long>(long) { return 3; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1464: {{.*}} must precede its first use (at line [[@LINE-2]])
template <> template <> int A<int>::f<long>(long) { return 4; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1464: {{.*}} must precede its first use (at line [[@LINE-4]])
template <> int B::f<int>(int, int) { return 5; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 495: no instance of function template "f" matches the specified type
template <> int B::f<char>(char) { return 6; }
template <> int B::f<char>(char) { return 7; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 248: {{.*}} has already been defined at line [[@LINE-2]]
template <> int B::plain(int) { return 8; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 794: "int B::plain(int)" is not an entity that can be explicitly specialized
// The qualifiers are part of the type named: no template of C has them.
struct C {
  template <class U> int g(U) const { return 1; }
  template <class U> int h(U) & { return 1; }
};
template <> int C::g<int>(int) { return 9; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 495: no instance of function template "g" matches the specified type
template <> int C::h<int>(int) && { return 9; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 495: no instance of function template "h" matches the specified type
template int C::g<long>(long);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 486: invalid explicit instantiation declaration
