// A call with explicit template arguments ("make<Quiet>()") makes its
// instance's signature, whose noexcept condition, decltype or default
// template argument may construct a T: those constructions are calls of
// their own and do not take the outer call's template arguments. Before,
// "T()" found no constructor (error 292 "no default constructor exists")
// and "T(1, 2)" none for its arguments. The cross g++ accepts the unit
// (-std=c++11 -fsyntax-only -pedantic-errors); the static assertions are
// its answers.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
struct Quiet {
  int x;
  Quiet() noexcept : x(1) {}
  Quiet(int a, int b) noexcept : x(a + b) {}
};
struct Loud {
  int x;
  Loud() : x(2) {}
  Loud(int a, int b) : x(a * b) {}
};
template <class T> T make() noexcept(noexcept(T()));
template <class T> T make() noexcept(noexcept(T())) { return T(); }
template <class T> T make2(int a) noexcept(noexcept(T(a, a))) { return T(a, a); }
template <class T> auto built(int a) -> decltype(T(a, a)) { return T(a, a); }
template <class T, class U = decltype(T())> U fresh() { return U(); }

int use() { return make<Quiet>().x + make<Loud>().x + make2<Quiet>(3).x + built<Loud>(4).x + fresh<Quiet>().x; }
static_assert(noexcept(make<Quiet>()), "");
static_assert(!noexcept(make<Loud>()), "");
static_assert(noexcept(make2<Quiet>(1)), "");
static_assert(!noexcept(make2<Loud>(1)), "");
