// An instance declared "extern template" whose members the unit partly
// instantiates itself: "template struct Outer<int>::Inner;" (the library's
// ostream::sentry) defines the member class's constructor and operator
// written outside the class, "template Num<int> &Num<int>::operator+=(int);"
// the one operator. Those definitions name no member by name, and before
// they were taken as left to another unit with the rest of the instance:
// the sentry's constructor was never made. The instance's other
// constructors and operators stay undefined here, used or not.
// RUN: %korvoyorcf -Xc=cp --c++11 -s %t.o %s
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck %s
// CHECK-DAG: W ._ZN3NumIiEpLEi
// CHECK-DAG: U ._ZN3NumIiEC1Ei
// CHECK-DAG: U ._ZN3NumIiEmIEi
// CHECK-DAG: W ._ZN5OuterIiE5InnerC1Ei
// CHECK-DAG: W ._ZN5OuterIiE5InnerC2Ei
// CHECK-DAG: W ._ZNK5OuterIiE5InnerplEi
// CHECK-DAG: U ._ZN5OuterIiEC1Ev
// CHECK-NOT: {{[TW]}} ._ZN3NumIiEC{{[12]}}Ei
// CHECK-NOT: {{[TW]}} ._ZN3NumIiEmIEi
// CHECK-NOT: {{[TW]}} ._ZN5OuterIiEC{{[12]}}Ev
template <class T> struct Outer {
  Outer();
  struct Inner {
    T v;
    explicit Inner(T x);
    T operator+(T x) const;
  };
};
template <class T> Outer<T>::Outer() {}
template <class T> Outer<T>::Inner::Inner(T x) : v(x) {}
template <class T> T Outer<T>::Inner::operator+(T x) const { return v + x; }

template <class T> struct Num {
  T v;
  explicit Num(T x);
  Num &operator+=(T x);
  Num &operator-=(T x);
};
template <class T> Num<T>::Num(T x) : v(x) {}
template <class T> Num<T> &Num<T>::operator+=(T x) { v += x; return *this; }
template <class T> Num<T> &Num<T>::operator-=(T x) { v -= x; return *this; }

extern template struct Outer<int>;
extern template struct Num<int>;
template struct Outer<int>::Inner;
template Num<int> &Num<int>::operator+=(int);

int use() {
  Outer<int> o;
  Num<int> n(1);
  n -= 2;
  return n.v;
}
