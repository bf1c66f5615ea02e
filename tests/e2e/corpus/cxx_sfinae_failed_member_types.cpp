// A candidate whose default template argument reads a member type that the
// argument's traits lack ("typename traits<int>::category", the library's
// input-iterator test of vector::insert) is dropped: no instance is made
// over the failed type (a function instance over it stopped the mangling;
// a class instance over it gave errors in its body), and the other
// overload is called.
#include <stdio.h>
struct tag {};
template <class...> using void_t = void;
template <class It, class = void> struct traits_ {};
template <class It> struct traits_<It, void_t<typename It::category> > { typedef typename It::category category; };
template <class It> struct traits : traits_<It> {};
template <class T> struct traits<T*> { typedef tag category; };
template <bool, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> T&& declval();
template <class F, class T> struct conv {
  template <class F1> static char test(decltype(T(declval<F1>()))*);
  template <class> static long test(...);
  static const bool value = sizeof(test<F>(0)) == 1;
};
struct V {
  int insert(int n, long v) { return 1; }
  template <class It, class = typename enable_if<conv<typename traits<It>::category, tag>::value>::type>
  int insert(It a, It b) { return 2; }
};
int f(V& v) { int* p = 0; return v.insert(1, 2) * 10 + v.insert(p, p); }
static_assert(conv<tag, tag>::value && !conv<int, tag>::value, "");
int main() { V v; printf("%d\n", f(v)); return 0; }
