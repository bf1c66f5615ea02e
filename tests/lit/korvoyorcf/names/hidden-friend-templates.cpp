// A function template that a friend declaration in a class (or class
// template) defines first is found only by argument-dependent lookup,
// through the class, until a declaration outside a friend declaration names
// it. The same as g++ -std=c++11.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t
int f(int);
namespace N {
struct A {
  template <class T> friend int g(T) { return 1; }
  template <class T> friend int h(T, const A&) { return 2; }
  template <class T> friend int later(T, int) { return 3; }
  template <class T> friend bool operator==(const A&, T) { return true; }
  template <class T> friend int f(T) { return 4; }
  template <class T> friend int declared(T, A);
  template <class T> friend int declared_only(T);
};
int early(A a) { return declared(1, a); }
template <class T> int declared(T, A) { return 6; }
template <class T> int later(T, int);
template <class T> struct B {
  template <class U> friend int bf(U, B) { return 5; }
};
}  // namespace N
int good(N::A a, N::B<int> b) {
  using namespace N;
  return g(a) + h(1, a) + later(3, 4) + (a == 1) + operator==(a, 2) + bf(1, b) + f(1L) + f(a) + declared(1, a);
}
int bad(N::A a, N::B<int> b) {
  int x = N::g(1);
  // CHECK: ([[@LINE-1]],13): error 136: namespace "N" has no member "g"
  using namespace N;
  int y = g(1) + h(1, 2);
  // CHECK: ([[@LINE-1]],10): error 20: identifier "g" is undefined
  // CHECK: ([[@LINE-2]],17): error 20: identifier "h" is undefined
  int z = N::bf(1, b) + operator==(1, 2);
  // CHECK: ([[@LINE-1]],13): error 136: namespace "N" has no member "bf"
  // CHECK: ([[@LINE-2]],24): error 20: identifier "operator==" is undefined
  int w = N::declared_only(1) + declared_only(2);
  // CHECK: ([[@LINE-1]],13): error 136: namespace "N" has no member "declared_only"
  // CHECK: ([[@LINE-2]],32): error 20: identifier "declared_only" is undefined
  return x + y + z + w;
}
