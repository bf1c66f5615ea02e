// A member template's pattern may expand the class template's pack with
// its own ("is_same<T, U>::value..."): the instance's member template
// expands both, in its body and in its signature, and "sizeof..." counts
// either. The cross g++ -std=c++11 -fsyntax-only accepts this unit.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck %s --allow-empty
// CHECK-NOT: {{error|not available}}
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class A, class B> struct is_same { static constexpr bool value = false; };
template <class A> struct is_same<A, A> { static constexpr bool value = true; };
constexpr bool all() { return true; }
template <class... B> constexpr bool all(bool b, B... rest) { return b && all(rest...); }
template <class... T> struct Cons {
  template <class... U> static constexpr bool same() { return all(is_same<T, U>::value...); }
  template <class... U> static constexpr bool counts_match() { return sizeof...(U) == sizeof...(T); }
  template <class... U> static typename enable_if<all(is_same<T, U>::value...), int>::type f(U...) { return 1; }
};
static_assert(Cons<int, long>::same<int, long>(), "");
static_assert(!Cons<int, long>::same<int, int>(), "");
static_assert(Cons<char>::same<char>(), "");
static_assert(Cons<int, long>::counts_match<int, int>(), "");
static_assert(!Cons<int, long>::counts_match<int>(), "");
int x = Cons<int, long>::f(1, 2L);
