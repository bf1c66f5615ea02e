// Packs of template template parameters: counted, expanded as bases and
// in member templates, deduced from a function parameter pack (also after
// explicit elements), matched by a partial specialization (a first
// template and the rest), passed on through an alias template.
#include <stdio.h>
template <class T> struct Box { T v; int tag() const { return 1; } };
template <class T> struct Pair { T a, b; int tag() const { return 2; } };
template <class T> struct Trio { T a, b, c; int tag() const { return 3; } };
template <template <class> class... Cs> struct Count { enum { value = sizeof...(Cs) }; };
template <class T, template <class> class... Cs> struct All : Cs<T>... {
  int sum() const { return sizes<Cs...>(); }
  template <template <class> class... Ds> static int sizes() { return 0 + sum_of(sizeof(Ds<T>)...); }
  static int sum_of() { return 0; }
  template <class... N> static int sum_of(int a, N... n) { return a + sum_of(n...); }
};
int sum() { return 0; }
template <class... N> int sum(int a, N... n) { return a * 10 + sum(n...); }
template <template <class> class... Cs> int tags(const Cs<int>&... xs) { return sum(xs.tag()...); }
template <class L> struct Head { enum { value = 0 }; };
template <template <class> class C, template <class> class... Rest> struct Head<Count<C, Rest...> > {
  enum { value = sizeof(C<char>) * 100 + sizeof...(Rest) };
};
template <template <class> class... Cs> using count_t = Count<Cs..., Box>;
int main() {
  All<short, Box, Pair> a;
  Box<int> b; Pair<int> p; Trio<int> t;
  printf("%d %d %d %d\n", Count<>::value, Count<Box, Pair, Trio>::value, (int)sizeof(a), a.sum());
  printf("%d %d\n", tags(b, p, t), tags<Pair>(p, t));
  printf("%d %d %d\n", Head<Count<Pair, Box, Box> >::value, Head<Count<> >::value, count_t<Trio, Pair>::value);
  return 0;
}
