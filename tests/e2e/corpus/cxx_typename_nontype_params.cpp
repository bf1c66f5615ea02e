// Non-type template parameters whose type is a typename-specifier
// ("typename U::type V = 3", "typename enable_if<...>::type = true"): the
// type is substituted for each candidate, a substitution that fails drops
// the candidate (the other overload is called), and explicit and default
// values take the substituted type.
#include <stdio.h>
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };
struct HasInt { typedef int type; };
struct HasChar { typedef signed char type; };
struct None {};
template <class U, typename U::type V = 3> int k(U) { return V; }
int k(...) { return -1; }
template <class U, typename U::type V> int given() { return V + 100; }
template <typename enable_if<true, int>::type W = 7> int m() { return W; }
template <typename U, typename enable_if<is_int<U>::value, bool>::type = true> int pick(U) { return 1; }
template <typename U, typename enable_if<!is_int<U>::value, bool>::type = true> int pick(U) { return 2; }
template <typename U, typename enable_if<sizeof(U) == 8, int>::type N = 8> int wide(U) { return N; }
int wide(...) { return 0; }
struct A {
  template <class U, typename enable_if<is_int<U>::value, long>::type L = 40> long f(U) { return L + 2; }
  long f(...) { return -2; }
};
int main() {
  HasInt hi;
  HasChar hc;
  None n;
  printf("%d %d %d\n", k(hi), k(hc), k(n));
  printf("%d %d %d\n", given<HasInt, 5>(), given<HasChar, 30>(), m());
  printf("%d %d %d\n", pick(1), pick(1.0), pick('c'));
  printf("%d %d %d\n", wide(1.0), wide(1), wide(1LL));
  A a;
  printf("%ld %ld\n", a.f(1), a.f(2.5));
  return 0;
}
