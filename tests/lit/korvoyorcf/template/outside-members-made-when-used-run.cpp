// Member functions of a class template defined outside the class are made
// for an instance only when used, whatever their name: constructors,
// operators and conversions too. Before, those without a plain identifier
// were made for every instance, so a Box of a type that cannot be copied
// or compared stopped on the copy constructor, operator= and operator==
// it never used (std::vector<std::unique_ptr<T>>: vector::operator=).
// Uses reached late (from a function template's instance, from an implicit
// copy assignment or copy constructor) still make them. The values are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> struct Box {
  T* p;
  explicit Box(T* v) : p(v) {}
  Box(const Box& o);
  ~Box() { delete p; }
  Box& operator=(const Box& o);
  bool operator==(const Box& o) const;
  operator int() const;
};
template <class T> Box<T>::Box(const Box& o) : p(new T(*o.p + 100)) {}
template <class T> Box<T>& Box<T>::operator=(const Box& o) {
  *p = *o.p + 1000;
  return *this;
}
template <class T> bool Box<T>::operator==(const Box& o) const { return *p == *o.p; }
template <class T> Box<T>::operator int() const { return *p; }

// Neither copied, assigned nor compared.
struct Solo {
  int v;
  Solo(int x) : v(x) {}
  Solo(const Solo&) = delete;
  Solo& operator=(const Solo&) = delete;
  operator int() const { return v; }
};

template <class T> void assign(Box<T>& a, const Box<T>& b) { a = b; }
struct Pair {
  Box<int> x, y;
  Pair() : x(new int(1)), y(new int(2)) {}
};

int main() {
  Box<Solo> s(new Solo(7));
  Box<int> a(new int(1)), b(new int(2));
  assign(a, b);
  Pair p, q;
  q = p;
  Pair r(q);
  Box<int> c(b);
  printf("%d %d %d %d %d %d\n", (int)s, (int)a, (int)q.x, (int)r.y, (int)c, b == b);
  return 0;
}
