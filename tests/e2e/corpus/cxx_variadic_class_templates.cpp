// Variadic class templates: a tuple built by peeling its first argument
// in a partial specialization (and an explicit one for the empty tuple),
// element access by index through recursive partial specializations on
// the tuple's own arguments (the more specialised one chosen, with
// "typename" naming the member type of an instance), sizeof... in a
// class, a pack expanded in a base list and in a member function's
// parameter list, a function template deducing a class template's pack
// (also an empty one), and construction through a forwarding constructor
// template; alias templates with packs (an expansion of a class template
// in the alias's type, an unnamed pack, a pattern of pointers); class
// templates with non-type packs; member templates with packs of their own
// inside a variadic class template (sizeof... of each).
#include <stdio.h>
template <class... T> struct tuple;
template <> struct tuple<> {
  static const unsigned size = 0;
};
template <class H, class... R> struct tuple<H, R...> : tuple<R...> {
  typedef tuple<R...> rest_type;
  H head;
  static const unsigned size = 1 + sizeof...(R);
  rest_type& rest() { return *this; }
};
template <unsigned I, class T> struct element;
template <class H, class... R> struct element<0, tuple<H, R...> > {
  typedef H type;
  static H& get(tuple<H, R...>& t) { return t.head; }
};
template <unsigned I, class H, class... R> struct element<I, tuple<H, R...> > {
  typedef typename element<I - 1, tuple<R...> >::type type;
  static type& get(tuple<H, R...>& t) { return element<I - 1, tuple<R...> >::get(t.rest()); }
};
template <class... T> unsigned count(const tuple<T...>&) { return sizeof...(T); }
struct A { int a; };
struct B { int b; };
template <class... Bases> struct mix : Bases... {
  int sum(Bases*... p) { return add(p->value()...); }
  static int add() { return 0; }
  template <class... I> static int add(int x, I... rest) { return x + add(rest...); }
};
struct V1 { int value() { return 10; } };
struct V2 { int value() { return 20; } };
template <class T> T&& fwd(T& t) { return static_cast<T&&>(t); }
struct point {
  int x, y;
  template <class... Args> point(Args&&... args) : x(0), y(0) { set(fwd<Args>(args)...); }
  void set() {}
  void set(int a) { x = a; }
  void set(int a, int b) { x = a; y = b; }
};
template <class... B> struct any_of { static const int value = sizeof...(B); };
template <class A, class B> struct same { static const int value = 0; };
template <class A> struct same<A, A> { static const int value = 1; };
template <class T, class... Ts> using one_of = any_of<same<T, Ts>...>;
template <class...> using void_t = void;
template <class... T> struct tl {};
template <class... T> using pointers = tl<T*...>;
template <int... N> struct seq {
  static const int size = sizeof...(N);
  static int sum() { int a[] = {N..., 0}; int s = 0; for (int i = 0; i < size; ++i) s += a[i]; return s; }
};
template <class T, T... V> struct vals { static const int n = sizeof...(V); };
template <class... T> struct outer {
  template <class... U> static int f(U...) { return (int)(sizeof...(U) * 10 + sizeof...(T)); }
  template <class... U> struct in { static const int n = sizeof...(U) + sizeof...(T) * 100; };
};
int main() {
  tuple<int, char, double> t;
  typedef tuple<int, char, double> T3;
  element<0, T3>::get(t) = 7;
  element<1, T3>::get(t) = 'q';
  element<2, T3>::get(t) = 2.5;
  printf("%d %c %g %u %u\n", element<0, T3>::get(t), element<1, T3>::get(t), element<2, T3>::get(t), T3::size,
         count(t));
  tuple<> e;
  printf("%u %u\n", count(e), tuple<>::size);
  mix<V1, V2> m;
  V1 v1; V2 v2;
  printf("%d %u\n", m.sum(&v1, &v2), (unsigned)sizeof(mix<A, B>));
  point p0, p1(3), p2(4, 5);
  printf("%d %d %d %d %d %d\n", p0.x, p0.y, p1.x, p1.y, p2.x, p2.y);
  void_t<int, char>* vp = 0;
  pointers<int, char> pl;
  tl<int*, char*>* plp = &pl;
  printf("%d %d %d\n", one_of<int, char, int, long>::value, (int)(vp == 0), plp != 0);
  printf("%d %d %d %d\n", seq<1, 2, 3>::size, seq<1, 2, 3>::sum(), seq<>::size, vals<char, 'a', 'b'>::n);
  printf("%d %d\n", outer<int, int>::f(1, 2, 3), outer<char>::in<int, int>::n);
  return 0;
}
