// Operator functions and constructors of a class template instance are
// made only when used, as other members are: bodies that are invalid for
// the instance's arguments (a reference member default-initialized, an
// assignment through a class without the member) do not stop the program
// while unused ("pair<const int, int>" has such an operator=). Used ones
// are made wherever the use is: overloaded operators, an implicit copy
// assignment and default constructor of an enclosing class, a base's
// constructor, new, arrays, copies, a thrown object. The values are g++'s.
// EXCEPTIONS
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> struct none {};
template <class T> struct Ref {
  T r;
  Ref() : r() {}  // invalid for a reference T, unused
  Ref(T x) : r(x) {}
  Ref& operator=(const none<T>& n) { r = n.missing; return *this; }  // invalid, unused
  bool operator<(const Ref& o) const { return r < o.r; }
};
template <class T> struct W {
  T v;
  W& operator=(const W& o) { v = o.v + 100; return *this; }
  W operator+(const W& o) const { W r; r.v = v + o.v; return r; }
  T operator*() const { return v; }
  W& operator++() { ++v; return *this; }
  T operator()(T k) const { return v * k; }
  T operator[](int i) const { return v + i; }
  operator long() const { return v * 2; }
};
struct WHolder { W<int> w; int k; };
template <class T> struct C {
  T v;
  C() : v(7) {}
  C(T x) : v(x) {}
  C(const C& o) : v(o.v + 1) {}
  ~C() {}
};
template <class T> struct D : C<T> { D() : C<T>(3) {} };
struct CHolder { C<int> c; int k; };
template <class T> bool less_than(const T& a, const T& b) { return a < b; }
int take(C<int> c) { return c.v; }
C<int> make() { return C<int>(40); }
int main() {
  int x = 1, y = 2;
  Ref<int&> rx(x), ry(y);
  W<int> a, b;
  a.v = 1;
  b.v = 2;
  W<int> c;
  c = a + b;
  ++c;
  WHolder h1, h2;
  h1.w.v = 5;
  h1.k = 1;
  h2 = h1;
  long l = a;
  printf("%d %d %d %d %d %d %d %ld\n", (int)less_than(rx, ry), c.v, h2.w.v, (int)less_than(a, b), *a, b(7), b[3], l);
  CHolder ch;
  D<int> d;
  C<int>* p = new C<int>(5);
  C<int> arr[2];
  C<int> copy = *p;
  int thrown = 0;
  try {
    throw C<int>(11);
  } catch (const C<int>& e) {
    thrown = e.v;
  }
  printf("%d %d %d %d %d %d %d %d\n", ch.c.v, d.v, p->v, arr[1].v, copy.v, take(copy), make().v, thrown);
  delete p;
  return 0;
}
