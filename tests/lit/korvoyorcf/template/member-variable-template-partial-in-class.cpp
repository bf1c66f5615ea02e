// Partial specializations of static data member templates declared in the
// class (a class and a class template): allowed by the language (a partial
// specialization may be declared in any scope where its primary template
// may be defined) though g++ 12 refuses them ("explicit template argument
// list not allowed"), so the values are checked here, at compile time.
// RUN: %korvoyorcf -Xc=cp --c++14 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --allow-empty < %t
// CHECK-NOT: error
struct S {
  template <class T> static constexpr int k = 1;
  template <class T> static constexpr int k<T*> = 2;
  template <class T> static constexpr int k<T**> = 3;
};
static_assert(S::k<int> == 1 && S::k<char*> == 2 && S::k<int**> == 3, "");
template <class U> struct C {
  template <class T> static constexpr int k = sizeof(U);
  template <class T> static constexpr int k<T*> = sizeof(U) + 100;
};
static_assert(C<int>::k<char> == 4 && C<short>::k<char*> == 102, "");
