// Explicit specializations of member classes the class template defines in
// its body: the specialization is the instance's member (no redefinition
// error); a second one is error 248 as in g++. A specialization after the
// instance was made is refused here (248); g++ accepts it while the
// member class itself was not needed yet. (Run-time uses: corpus
// cxx_member_class_explicit_specializations.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
template <class T> struct A {
  struct In { int f() { return 1; } };
  struct Keep { int k; };
};
template <> struct A<int>::In { int f() { return 10; } };
static_assert(sizeof(A<int>::Keep) == sizeof(int), "");
template <> struct A<int>::In { int f() { return 11; } };
// CHECK: ([[@LINE-1]],19): error 248: class "A<int>::In" has already been defined
A<char> used;
template <> struct A<char>::In { int g(); };
// CHECK: ([[@LINE-1]],19): error 248: class "A<char>::In" has already been defined
// Classes nested in member classes likewise; once the member class was made
// for another specialization the nested one is refused (248; g++ accepts).
template <class T> struct B {
  struct In { struct Deep { int f(); }; };
  struct Two { struct Deep { int f(); }; };
};
template <> struct B<int>::In::Deep { int g(); };
template <> struct B<char>::Two::Deep { int g(); };
template <> struct B<int>::Two::Deep { int g(); };
// CHECK: ([[@LINE-1]],19): error 248: class "B<int>::Two::Deep" has already been defined
