// Explicit specializations of member class templates, of an instance
// ("template<> template<> struct A<long>::M<int>") and of a plain class
// ("template<> struct B::M<char>"): errors as g++ gives them (after a use,
// a name that is no member template, a second definition). Run-time uses:
// corpus cxx_member_template_specializations.cpp.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
template <class T> struct A {
  template <class U> struct M {};
  struct N {};
};
A<int>::M<int> used;
template <> template <> struct A<int>::M<int> {};
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1464: explicit specialization of class template "A<int>::M<int>" must precede its first use (at line [[@LINE-2]])
template <> template <> struct A<long>::Nope<int> {};
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 866: Nope is not a template
template <> template <> struct A<long>::M<int> { int x; };
template <> template <> struct A<long>::M<int> { int y; };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 248: class template "A<long>::M<int>" has already been defined at line [[@LINE-2]]
template <> template <> struct A<long>::M<char>;
A<long>::M<char>* declared_only;
struct B { template <class U> struct M {}; };
template <> struct B::M<char> { int z; };
template <> struct B::M<char> { int w; };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 248: class template "B::M<char>" has already been defined at line [[@LINE-2]]
// Member function templates of an instance defined afresh ("template<>
// template<class U> int C<int>::g(U)"): after a use of an instance read from
// the template's definition (1464; g++ accepts it, reading that instance
// from the template), a second definition, a member C does not declare.
// (Run-time uses: member-templates-specialized-for-instance-run.cpp.)
template <class T> struct C {
  template <class U> int g(U) { return 1; }
};
int c_used = C<int>().g(1);
template <> template <class U> int C<int>::g(U) { return 2; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1464: explicit specialization of function template "g" must precede its first use (at line [[@LINE-2]])
template <> template <class U> int C<long>::g(U) { return 2; }
template <> template <class U> int C<long>::g(U) { return 3; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 248: function template "g" has already been defined at line [[@LINE-2]]
template <> template <class U> int C<char>::g(U);
template <> template <class U> int C<char>::g(U);
template <> template <class U> int C<char>::g(U) { return 4; }
template <> template <class U> int C<long>::k(U) { return 2; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 245: qualified name is not a member of class "C<long>" or its base classes
