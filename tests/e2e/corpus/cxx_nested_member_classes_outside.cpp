// Member classes of member classes of class templates defined outside
// ("template<class T> struct D<T>::E::F {...};"), made for each instance,
// with member functions, a static data member and a deeper level.
#include <stdio.h>
namespace box {
template <class T> struct D {
  struct E {
    struct F;
    struct G { struct H; };
    int tag() const;
  };
  typename E::F make(T v) const;
};
template <class T> struct D<T>::E::F {
  T value;
  static int made;
  T twice() const { return value + value; }
  F() : value() { made++; }
  explicit F(T v) : value(v) { made++; }
};
template <class T> int D<T>::E::F::made = 0;
template <class T> struct D<T>::E::G::H {
  T first, second;
  T sum() const { return first + second; }
};
template <class T> int D<T>::E::tag() const { return (int)sizeof(T); }
template <class T> typename D<T>::E::F D<T>::make(T v) const {
  typename E::F r(v);
  return r;
}
}
int main() {
  box::D<int> d;
  box::D<int>::E::F f = d.make(21);
  box::D<double>::E::F g(1.25);
  box::D<double>::E::F empty;
  box::D<short>::E::G::H h{3, 4};
  box::D<char>::E e;
  printf("%d %.2f %.2f %d\n", f.twice(), g.twice(), empty.value, h.sum());
  printf("made %d %d tag %d\n", box::D<int>::E::F::made, box::D<double>::E::F::made, e.tag());
  return 0;
}
