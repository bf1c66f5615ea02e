// A member template defined outside its class template, of an instance
// first made while a function template's instance was being made (its
// type named in the template, or dependent): the member's instances were
// declared but never defined ("undefined reference" at the link, as
// std::shuffle's use of uniform_int_distribution<unsigned>::operator()
// showed). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct Gen {
  unsigned s;
  unsigned next() { return ++s; }
};

// Named in a template, called from an in-class member template.
template <class T> struct A {
  T p;
  template <class G> T one(G& g) { return two(g, p); }
  template <class G> T two(G& g, const T& q);
};
template <class T>
template <class G>
T A<T>::two(G& g, const T& q) { return q + g.next(); }
template <class G> unsigned use_a(G& g) { Gen h{5}; A<unsigned> d{1}; return d.one(h) + d.one(g); }

// The instance's type depends on the template's parameter.
template <class T> struct B {
  T p;
  template <class G> T two(G& g, const T& q);
};
template <class T>
template <class G>
T B<T>::two(G& g, const T& q) { return q * 10 + g.next(); }
template <class G> long use_b(G& g) { B<decltype(g.s)> d{2}; return d.two(g, d.p); }

// Operators, as the library's distributions define them, through a
// forwarding reference.
template <class T> struct Dist {
  struct param { T a, b; };
  param p;
  template <class G> T operator()(G& g) { return this->operator()(g, p); }
  template <class G> T operator()(G& g, const param& q);
};
template <class T>
template <class G>
T Dist<T>::operator()(G& g, const param& q) { return q.a + g.next() % (q.b - q.a + 1); }
template <class G> unsigned use_dist(G&& g) {
  Dist<unsigned> d{{1, 6}};
  unsigned s = 0;
  for (int i = 0; i < 5; ++i) s = s * 7 + d(g);
  return s;
}

int main() {
  Gen g{1};
  printf("%u\n", use_a(g));
  printf("%ld\n", use_b(g));
  printf("%u\n", use_dist(g));
  return 0;
}
