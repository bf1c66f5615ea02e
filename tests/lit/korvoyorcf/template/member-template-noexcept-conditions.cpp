// A member template's noexcept condition over none of its own parameters
// is read when its class is complete, like other members' conditions: in
// a class template's instance it may call a static constexpr member
// defined later in the class body. In a class that is no template the call
// comes before the function's definition is complete, an error as for the
// cross g++, which accepts the templates' part (-std=c++11 -fsyntax-only).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck %s
template <class X> struct B {
  static constexpr bool nothrow() { return false; }
  template <class T> B(T) noexcept(nothrow()) {}
  B() noexcept(nothrow()) {}
};
static_assert(!noexcept(B<int>(1)), "");
static_assert(!noexcept(B<int>()), "");

template <bool C, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <bool C, class T> using enable_if_t = typename enable_if<C, T>::type;
template <bool D, class A, class C> struct Constraints {
  static constexpr bool ok() { return true; }
};
template <class T1, class T2> struct Pair {
  template <bool D, class U1, class U2> using Implicit = enable_if_t<Constraints<D, U1, U2>::ok(), bool>;
  template <bool D = true, Implicit<D, const T1&, const T2&> = true>
  Pair(const T1& a, const T2& b) noexcept(nothrow()) : x(a), y(b) {}
  static constexpr bool nothrow() { return true; }
  T1 x;
  T2 y;
};
int i;
static_assert(noexcept(Pair<int*, long>(&i, 2L)), "");

struct A {
  static constexpr bool nothrow() { return true; }
  template <class T> A(T) noexcept(nothrow()) {}
};
// CHECK-NOT: error
// CHECK: ([[@LINE-3]],{{[0-9]+}}): error: expression must have a constant value
// CHECK-NOT: error
