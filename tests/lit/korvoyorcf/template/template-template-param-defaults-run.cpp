// A default argument over a template template parameter is read by each
// instance with the argument template put in for the parameter: a null
// pointer to "C<int>", a "C<int>()" of class type, a value over
// "sizeof(C<int>)" in a parameter of a type over no parameter (as
// "sizeof(T)" over a type parameter), in a member template of a class
// template and in a class template over a template template parameter,
// with a template template parameter pack and a default template. It stopped
// with "the lowering of enk_error expressions is not available yet" (the
// template's own read of the default failed without a message) or
// "dependent operands in this template's declaration is not available yet";
// the output is g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>
template <class T> struct one { T v; one() : v(5) {} };
template <class T> struct two { T v; two() : v(11) {} };

template <template <class> class C> int make(C<int>* p = 0) { return p ? p->v : 7; }
template <template <class> class C> int value(C<int> c = C<int>()) { return c.v; }
template <template <class> class C> int size(int n = sizeof(C<int>)) { return n; }
template <template <class> class C, class T> T both(T t = T(3), C<T>* p = 0) { return p ? p->v : t; }
template <template <class> class... C> int count(int n = sizeof...(C)) { return n; }
template <template <class> class D = one> int fallback(D<int> d = D<int>()) { return d.v; }
template <template <class> class C> int inner(C<int>* p = 0);
template <template <class> class C> int inner(C<int>* p) { return p ? 1 : 2; }

template <class U> struct Holder {
  template <template <class> class C> static int get(C<U> c = C<U>()) { return c.v + 100; }
  template <template <class> class C> int mem(int n = sizeof(C<U>) + 1) { return n; }
};
template <template <class> class C> struct S {
  int f(C<int>* p = 0) { return p ? p->v : 8; }
  static int g(int n = sizeof(C<int>)) { return n; }
  template <class T> int h(C<T> c = C<T>()) { return (int)c.v; }
};
template <class T> struct R { static int g(int n = sizeof(T) * 2) { return n; } };
template <class T> int size2(int n = sizeof(T)) { return n; }
// Read from another template's instance: its argument put in first.
template <template <class> class C> int outer() { return size2<C<char> >() + S<C>::g(); }

int main() {
  one<int> o;
  o.v = 42;
  printf("%d %d\n", make<one>(), make<one>(&o));
  printf("%d %d\n", value<one>(), value<two>());
  printf("%d %d\n", size<one>(), size<two>());
  printf("%d %d\n", both<one, int>(), (int)both<two, long>(9));
  printf("%d %d %d\n", count<one, two>(), count<>(), fallback());
  printf("%d\n", inner<two>());
  Holder<char> h;
  printf("%d %d %d\n", Holder<int>::get<one>(), Holder<char>::get<two>(), h.mem<one>());
  S<one> s;
  S<two> t;
  printf("%d %d %d %d\n", s.f(), S<one>::g(), s.h<char>(), t.h<long>());
  printf("%d %d %d\n", R<double>::g(), size2<short>(), outer<one>());
  return 0;
}
