// Class templates: a small vector over a fixed array (members defined in
// and out of the class, a static data member per instance), a pair with a
// default argument, a compile-time factorial ended by an explicit
// specialization, partial specializations chosen by the argument's form,
// a linked node naming its own instance and a function template deducing
// from a class instance.
#include <stdio.h>
template <class T, int N> struct Vec {
  T data[N];
  int n;
  Vec() : n(0) { ++made; }
  void push(T v) { if (n < N) data[n++] = v; }
  T get(int i) const { return data[i]; }
  int size() const;
  T sum() const;
  static int made;
};
template <class T, int N> int Vec<T, N>::size() const { return n; }
template <class T, int N> T Vec<T, N>::sum() const {
  T s = 0;
  for (int i = 0; i < n; ++i) s += data[i];
  return s;
}
template <class T, int N> int Vec<T, N>::made = 0;

template <class A, class B = int> struct Pair {
  A first;
  B second;
  Pair(A a, B b) : first(a), second(b) {}
};

template <unsigned N> struct Fact { static const unsigned value = N * Fact<N - 1>::value; };
template <> struct Fact<0> { static const unsigned value = 1; };

template <class T> struct Kind { static int id() { return 0; } };
template <class T> struct Kind<T *> { static int id() { return 1 + Kind<T>::id(); } };
template <> struct Kind<char> { static int id() { return 10; } };

template <class T> struct Node {
  T value;
  Node<T> *next;
};

template <class T, int N> T total(const Vec<T, N> &v) { return v.sum(); }

int main() {
  Vec<int, 4> v;
  for (int i = 1; i <= 6; ++i) v.push(i * i);
  Vec<double, 2> d;
  d.push(1.5);
  d.push(2.25);
  Vec<int, 4> w;
  printf("%d %d %d %d\n", v.size(), v.get(3), v.sum(), Vec<int, 4>::made);
  printf("%g %d %g\n", d.sum(), Vec<double, 2>::made, total(d));
  Pair<char> p('x', 7);
  Pair<int, double> q(3, 0.5);
  printf("%c %d %d %g %d\n", p.first, p.second, q.first, q.second, (int)sizeof(Pair<char, char>));
  printf("%u %u\n", Fact<5>::value, Fact<10>::value);
  printf("%d %d %d %d\n", Kind<int>::id(), Kind<int **>::id(), Kind<char *>::id(), Kind<char>::id());
  Node<long> c = {3, 0};
  Node<long> b = {2, &c};
  Node<long> a = {1, &b};
  long s = 0;
  for (Node<long> *n = &a; n; n = n->next) s += n->value;
  printf("%ld %d\n", s, total(w));
  return 0;
}
