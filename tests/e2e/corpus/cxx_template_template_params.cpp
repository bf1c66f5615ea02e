// Class templates over template template parameters: the parameter's name
// makes instances of the template given (members, bases, nested uses), a
// default template, arguments passed on through another template, explicit
// specializations for one template argument, and distinct instances for
// distinct template arguments, member templates.
#include <stdio.h>

template <class T> struct Box {
  T v;
  int size() const { return (int)sizeof(T); }
};
template <class T> struct Pair {
  T a, b;
  int size() const { return 2 * (int)sizeof(T); }
};
namespace n {
template <class T> struct Tag {
  T t;
  int size() const { return 100; }
};
}  // namespace n

template <template <class> class C, class T = int> struct W {
  C<T> inner;
  C<char> small;
  int total() const { return inner.size() + small.size(); }
};

template <template <class> class C = Pair> struct D : C<short> {
  int get() const { return this->size() * 10; }
};
template <template <class> class C> struct Counter {
  static int count;
};
template <> int Counter<Box>::count = 3;
template <> int Counter<Pair>::count = 4;
template <template <class> class C> struct Outer {
  W<C, long long> w;
  int get() const { return w.total(); }
};
template <> struct W<n::Tag> {
  int total() const { return -1; }
};
template <template <class> class C> struct Maker {
  template <class U> static C<U> make(U u) {
    C<U> c;
    c.v = u;
    return c;
  }
};

int main() {
  W<Box> a;
  W<Pair, short> b;
  W<n::Tag> c;
  D<> d;
  D<Box> e;
  Outer<Pair> o;
  printf("%d %d %d\n", a.total(), b.total(), c.total());
  printf("%d %d %d\n", d.get(), e.get(), o.get());
  Counter<Box>::count += 1;
  printf("%d %d\n", Counter<Box>::count, Counter<Pair>::count);
  Box<double> m = Maker<Box>::make(2.5);
  printf("%g %d\n", m.v, m.size());
  return 0;
}
