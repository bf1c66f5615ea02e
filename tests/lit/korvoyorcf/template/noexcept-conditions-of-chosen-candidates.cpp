// A function template candidate's noexcept condition is read only when a
// call (or a noexcept operator) chooses it: a candidate that loses to
// another overload never instantiates what its condition names (Check<int>
// would fail its static assertion), as with g++. A constructor template
// whose condition converts through itself, chosen there, finds itself
// as it is declared while the condition is read (it may throw);
// the conversion is possible, so the condition is true (g++: depends on
// itself). Before, that stopped.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen -DSELF %s
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DSELF %s
template <class T> struct Check {
  static_assert(sizeof(T) > 100, "too small");
  static const bool value = true;
};
template <class T> int h(T, int) noexcept(Check<T>::value) { return 1; }
int h(int, long) { return 2; }
struct Big { char c[200]; };
static_assert(noexcept(h(Big(), 1)), "");
int use() { return h(1, 2L) + h(Big(), 1); }

#ifdef SELF
template <class T> T &&declval();
struct Fn;
char g(Fn);
long g(...);
template <class F> struct conv { static const bool value = sizeof(g(declval<F &>())) == 1; };
struct Fn {
  template <class F> Fn(F) noexcept(conv<F>::value) {}
};
struct A {};
bool b = noexcept(Fn(A()));
static_assert(conv<A>::value && noexcept(Fn(A())), "");
#endif
