// Constant evaluation through base classes, as the C++ library's traits
// use it: a class whose only constructor is the implicit one (or a trivial
// default constructor) is a literal type also with bases; a member call
// on a base part of a temporary ("yes().get()", "is_int<T>{}" converted to
// bool by its base's operator); a base part passed by value (slicing); a
// C++11 constexpr body with static_assert, typedef and alias declarations
// before its return. g++ -std=c++11 -fsyntax-only accepts this file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <typename T, T v> struct ic {
  static constexpr T value = v;
  constexpr operator T() const { return v; }
  constexpr T get() const { return v; }
};
struct yes : ic<bool, true> {};
struct tag {};
struct fwd : tag {};
struct rnd : fwd {};
constexpr rnd make_tag() { return rnd(); }
struct nsdmi : tag { int x = 4; };
constexpr nsdmi make_nsdmi() { return nsdmi(); }
static_assert(yes(), "conversion through the base");
static_assert(yes{}, "braced");
static_assert(yes().get(), "member of the base part");
struct A { int a; constexpr A() : a(1) {} constexpr int ga() const { return a; } };
struct B { int v; constexpr B(int x) : v(x) {} constexpr int get() const { return v; } };
struct D : A, B { int w; constexpr D() : A(), B(3), w(4) {} };
static_assert(D().get() == 3 && D().ga() == 1, "second base at an offset");
constexpr D d;
static_assert(d.get() == 3, "");
constexpr bool takes_tag(tag) { return true; }
constexpr int takes_b(B b) { return b.v; }
static_assert(takes_tag(rnd()) && takes_tag(fwd{}), "sliced empty base");
static_assert(takes_b(D()) == 3 && takes_b(d) == 3, "sliced base with a member");
template <class T> struct is_int : ic<bool, false> {};
template <> struct is_int<int> : ic<bool, true> {};
template <class V> constexpr bool checked() {
  static_assert(is_int<V>{}, "int");
  typedef V type;
  using same = type;
  return sizeof(same) == sizeof(int);
}
static_assert(checked<int>(), "declarations before the return");
template <bool B> struct pick { static constexpr int value = B ? 2 : 1; };
template <class T> int use() {
  const bool both = sizeof(T) == 4 && checked<T>();
  return pick<both>::value;
}
int two = use<int>();
