// Mem-initializers naming a base by a template-id, directly or through an
// alias template (std::allocator's "__allocator_base<_Tp>(__a)"), in
// classes and class templates: the base's constructor runs with the
// arguments given.
#include <stdio.h>
template <class T> struct Holder {
  T v;
  Holder() : v(1) {}
  explicit Holder(T x) : v(x * 10) {}
  Holder(const Holder& o) : v(o.v + 5) {}
};
template <class T> using holder_base = Holder<T>;
template <class T> struct Alloc : public holder_base<T> {
  Alloc() {}
  Alloc(const Alloc& a) : holder_base<T>(a) {}
  explicit Alloc(T x) : Holder<T>(x) {}
};
struct Plain : Holder<int>, Holder<long> {
  Plain() : Holder<int>(2), holder_base<long>(3) {}
};
int main() {
  Alloc<char> a;
  Alloc<char> b(a);
  Alloc<int> c(4);
  Plain p;
  printf("%d %d %d %d %ld\n", a.v, b.v, c.v, static_cast<Holder<int>&>(p).v, static_cast<Holder<long>&>(p).v);
  return 0;
}
