// Member function templates declared beside a using-declaration of a
// base's functions of the same name (as std's __alloc_traits::construct
// beside allocator_traits' own): both overload, in classes and in class
// template instances.
#include <stdio.h>
struct Base {
  static int construct(int v) { return v + 1; }
  int get(long v) const { return (int)v * 10; }
};
struct D : Base {
  using Base::construct;
  using Base::get;
  template <class T> static int construct(T* p, int v) { return *p + v; }
  template <class T> int get(T a, T b) const { return (int)(a * b); }
};
template <class A> struct Traits {
  static int construct(A a) { return (int)a + 100; }
};
template <class A> struct Alloc : Traits<A> {
  typedef Traits<A> base;
  using base::construct;
  template <class P> static int construct(P* p, A a) { return (int)*p * (int)a; }
};
int main() {
  int seven = 7;
  D d;
  printf("%d %d %d %d\n", D::construct(1), D::construct(&seven, 3), d.get(4L), d.get(2.5, 4.0));
  char c = 3;
  printf("%d %d\n", Alloc<int>::construct(5), Alloc<long>::construct(&c, 6L));
  return 0;
}
