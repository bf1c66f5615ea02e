// The invalid neighbours of a member of a member class template of a class
// nested in a class template, defined outside, each of which g++ refuses
// too: the class on the way must be declared in the template, and the
// member in the member class template, with that type.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
template <class T> struct P {
  struct A { template <class U> struct C { static int g(); }; };
};
// CHECK: members-of-member-class-templates-of-nested-classes-errors.cpp([[@LINE+1]],48): error 136: class template "P" has no member "Q"
template <class T> template <class U> int P<T>::Q::C<U>::g() { return 1; }
// CHECK: members-of-member-class-templates-of-nested-classes-errors.cpp([[@LINE+1]],42): error 245: qualified name is not a member of class "P<int>::A::C<char>"
template <class T> template <class U> int P<T>::A::C<U>::f() { return 1; }
// CHECK: members-of-member-class-templates-of-nested-classes-errors.cpp([[@LINE+1]],42): error 148: declaration is incompatible with "int P<int>::A::C<char>::g()"
template <class T> template <class U> int P<T>::A::C<U>::g(int) { return 1; }
int main() { return P<int>::A::C<char>::g(); }
