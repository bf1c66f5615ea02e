// "template<class T> template<class U> int Outer<T>::Nested<U>::size()":
// members of a member class template defined outside both class templates
// (a constructor, a destructor, a member function, a static data member, a
// member function template, in a namespace) are the pattern of each
// instance's member, with T bound to the enclosing instance's arguments.
// An instance named before the definitions takes them too. Before, error
// 245 (not a member) or "not available" for the constructor.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// Only the members used are made.
// CHECK-NOT: _ZNK2ns5OuterIiE6NestedIcE6unusedEv
// CHECK: V _ZN2ns5OuterIiE6NestedIcE5countE
// CHECK-NOT: _ZNK2ns5OuterIiE6NestedIcE6unusedEv
extern "C" int printf(const char*, ...);
namespace ns {
template <class T> struct Outer {
  template <class U> struct Nested {
    T t; U u;
    Nested(T a, U b);
    ~Nested();
    int size() const;
    int unused() const;
    static int count;
    template <class V> V conv(V v) const;
  };
  T base;
};
}  // namespace ns
// Made before the definitions below are read.
ns::Outer<short>::Nested<double> early(5, 1.5);
int early_size() { return early.size(); }
namespace ns {
template <class T> template <class U> Outer<T>::Nested<U>::Nested(T a, U b) : t(a), u(b) { ++count; }
template <class T> template <class U> Outer<T>::Nested<U>::~Nested() { printf("~%d\n", (int)sizeof(T)); }
}  // namespace ns
template <class T> template <class U> int ns::Outer<T>::Nested<U>::size() const {
  return sizeof(T) * 10 + sizeof(U) + t;
}
template <class T> template <class U> int ns::Outer<T>::Nested<U>::unused() const { return T::no_such_member; }
template <class T> template <class U> int ns::Outer<T>::Nested<U>::count = sizeof(T) + 100 * sizeof(U);
template <class T> template <class U> template <class V> V ns::Outer<T>::Nested<U>::conv(V v) const {
  return v + t + u;
}
int main() {
  {
    ns::Outer<int>::Nested<char> n(3, 4);
    printf("%d %d %ld\n", n.size(), ns::Outer<int>::Nested<char>::count, n.conv(100L));
  }
  printf("%d %d %g\n", early_size(), ns::Outer<short>::Nested<double>::count, early.conv(2.25));
  return 0;
}
