// A member's noexcept condition of a class template instance made complete
// while another class is being defined (in its static_assert, an array
// bound) waited for the end of that class, and a use there took the member
// as one that may throw: "static_assert(noexcept(A<int>().f()))" failed
// where g++ holds it. Such a condition is read when first asked for; one
// not asked for is still read at the class's end. g++ -std=c++11 accepts
// this file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t.o %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <class T> struct A {
  void f() noexcept(sizeof(T) > 2) {}
  void g() noexcept(noexcept(T())) {}
  static constexpr int h() { return sizeof(T) * 3; }
};
template <class T> struct B {
  int v = 5;
  T w = T(4);
  constexpr B() {}
};
template <class T> struct C { int z = sizeof(T); };
struct S {
  static_assert(noexcept(A<int>().f()), "noexcept of an instance member");
  static_assert(!noexcept(A<char>().f()), "not noexcept");
  static_assert(noexcept(A<int>().g()), "noexcept(noexcept)");
  static_assert(A<short>::h() == 6, "constexpr member");
  static_assert(B<int>().v == 5, "default member initializer");
  static_assert(B<long>().w == 4, "default member initializer of T");
  int arr[B<char>().v];
};
template <class T> struct TS {
  static_assert(noexcept(A<T>().f()), "in a template");
  static_assert(B<T>().v + B<T>().w == 9, "in a template");
  C<T> c;
};
int main() { S s; TS<int> t; return sizeof(s.arr) + t.c.z - 9; }
template <class T> struct Cond {
  void m() noexcept(sizeof(T) == 4) {}
};
struct Later {
  Cond<int> member;
  static const bool asked = noexcept(Cond<int>().m());
};
static_assert(Later::asked, "asked inside the class");
static_assert(noexcept(Cond<int>().m()) && !noexcept(Cond<double>().m()), "asked after it");
