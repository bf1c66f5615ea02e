// Non-type parameter packs expanded in class template arguments: deduced
// from a call (empty too, after a type parameter), matched by a partial
// specialization peeling the first value, extended in a result type; and
// a function template returning an instance of a class template over its
// own parameter (the instance is complete where the call needs it).
#include <stdio.h>
template <int... N> struct seq { static const int n = sizeof...(N); };
template <int... N> int f(seq<N...>) { return sizeof...(N) * 10; }
template <class T, int... N> int g(T t, seq<N...>) { int a[] = {N..., 0}; int s = (int)t; for (unsigned i = 0; i < sizeof...(N); ++i) s += a[i]; return s; }
template <int... N> struct rev;
template <> struct rev<> { static const int first = -1; };
template <int H, int... R> struct rev<H, R...> { static const int first = H; static const int rest = sizeof...(R); };
template <int... N> seq<N..., 9> append(seq<N...>) { seq<N..., 9> r; return r; }
template <class T> struct box { T t; };
template <class T> box<T> mk(T t) { box<T> b = {t}; return b; }
int main() {
  seq<1, 2> s12; seq<> s0; seq<3, 4> s34; seq<1> s1;
  printf("%d %d %d %d %d %d %d %d\n", f(s12), f(s0), g(100, s34), rev<5, 6, 7>::first, rev<5, 6, 7>::rest,
         rev<>::first, f(append(s1)), mk(4).t);
  return 0;
}
