// A member's noexcept condition read at its class template instance's
// completion makes another instance complete; that one's own completion
// must not read the first one's pending default arguments (they name the
// first template's parameters: "identifier A is undefined" before). The
// library's basic_string has this form. g++ -std=c++11 -fsyntax-only
// accepts this file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <typename T> struct nothrow_default { static constexpr bool value = noexcept(T()); };
struct Al { Al() noexcept {} };
struct Throwing { Throwing() {} };
template <typename A> struct S {
  S() noexcept(nothrow_default<A>::value) {}
  S(int n, const A &a = A()) : n(n) {}
  int n = 0;
};
static_assert(noexcept(S<Al>()), "");
static_assert(!noexcept(S<Al>(3)), "");
static_assert(!noexcept(S<Throwing>()), "");

// A condition calling a constexpr member of an instance made complete in
// the class body: its body is read on use ("expression must have a
// constant value" before). basic_string's swap has this form.
template <typename A> struct traits {
  static constexpr bool always_equal() { return true; }
};
template <typename A> struct Str {
  typedef traits<A> traits_type;
  void swap(Str &) noexcept(traits_type::always_equal()) {}
};
Str<char> str;
static_assert(noexcept(str.swap(str)), "");
