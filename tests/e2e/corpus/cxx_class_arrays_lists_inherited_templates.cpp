// arrays of classes from braced lists (converting constructors, defaults
// for the rest), initializer_list of class elements, inherited
// constructors of class templates, defaulted constructors with member
// initializers, nested braced initialization of members with constructors
#include <stdio.h>
#include <initializer_list>
int made = 0;
struct C {
  int v;
  C() : v(-1) { ++made; }
  C(int x) : v(x) { ++made; }
  C(int x, int y) : v(x * 10 + y) { ++made; }
};
struct KV { int k; int v; };
struct Map {
  int n = 0, sum = 0;
  Map(std::initializer_list<KV> l) { for (const KV& e : l) { ++n; sum += e.k * e.v; } }
};
template <class T> struct Box {
  T a, b;
  Box(T x) : a(x), b(x) {}
  Box(T x, T y) : a(x), b(y) {}
};
template <class T> struct Labeled : Box<T> {
  using Box<T>::Box;
  int label = 9;
};
struct Defaults {
  int a = 4;
  int b{a + 1};
  Defaults() = default;
  Defaults(int x) : a(x) {}
};
struct Holder { C c; C arr[2]; int tail; };
int main() {
  C arr[4] = {1, {2, 3}, C(4)};
  printf("%d %d %d %d made=%d\n", arr[0].v, arr[1].v, arr[2].v, arr[3].v, made);
  Map m{{1, 2}, {3, 4}, {5, 6}};
  printf("%d %d\n", m.n, m.sum);
  Labeled<int> l1(5), l2(6, 7);
  Labeled<double> l3(1.5);
  printf("%d %d %d %d %d %g %d\n", l1.a, l1.b, l2.a, l2.b, l1.label, l3.b, l3.label);
  Defaults d0, d1(10);
  printf("%d %d %d %d\n", d0.a, d0.b, d1.a, d1.b);
  made = 0;
  Holder h{{7}, {{8, 1}}, 3};
  printf("%d %d %d %d made=%d\n", h.c.v, h.arr[0].v, h.arr[1].v, h.tail, made);
  return 0;
}
