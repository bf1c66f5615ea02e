// Explicit specializations of member classes the class template defines in
// its body: the specialization is the instance's member (no redefinition
// error); a second one is error 248 as in g++. One after the instance was
// made is accepted while the member class was not used (as in g++; before,
// 248); after its use it is 795 (g++: specialization after instantiation).
// Naming the class does not make it: only a use that needs it complete does
// ("A<short>::Keep* p;" leaves it to a specialization). (Run-time uses: corpus
// cxx_member_class_explicit_specializations.cpp, and
// nested-class-member-specializations-run.cpp.)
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
A<short>::In made;
template <> struct A<short>::In { int g(); };
// CHECK: ([[@LINE-1]],19): error 795: explicit specialization of class "A<short>::In" must precede its first use
A<short>::Keep* named;
template <> struct A<short>::Keep { int g(); };
// Classes nested in member classes likewise, also after the member class
// was made for another specialization.
template <class T> struct B {
  struct In { struct Deep { int f(); }; };
  struct Two { struct Deep { int f(); }; };
};
template <> struct B<int>::In::Deep { int g(); };
template <> struct B<char>::Two::Deep { int g(); };
template <> struct B<int>::Two::Deep { int g(); };
template <> struct B<int>::Two::Deep { int h(); };
// CHECK: ([[@LINE-1]],19): error 248: class "B<int>::Two::Deep" has already been defined
B<long>::Two::Deep deep;
template <> struct B<long>::Two::Deep { int g(); };
// CHECK: ([[@LINE-1]],19): error 795: explicit specialization of class "B<long>::Two::Deep" must precede its first use
