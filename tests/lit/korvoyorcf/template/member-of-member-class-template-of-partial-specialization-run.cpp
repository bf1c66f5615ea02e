// "template<class T, class W> template<class U> int Outer<T*, W>::Nested<U>::f()":
// members of a member class template of a partial specialization defined
// outside both (a constructor, a destructor, a member function, a static
// data member, a member function template) are made for the instances of
// that specialization's member class template only, with T and W bound to
// the specialization's arguments; the primary template's and another
// specialization's own definitions stay theirs. An instance named before
// the definitions takes them too. Before: "not available".
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// Only the members used are made.
// CHECK-NOT: _ZNK2ns5OuterIPicE6NestedIcE6unusedEv
// CHECK: V _ZN2ns5OuterIPicE6NestedIcE5countE
// CHECK-NOT: _ZNK2ns5OuterIPicE6NestedIcE6unusedEv
extern "C" int printf(const char*, ...);
namespace ns {
template <class T, class W> struct Outer {
  template <class U> struct Nested { int f() const; static int count; };
};
template <class T, class W> struct Outer<T*, W> {
  template <class U> struct Nested {
    T t; U u;
    Nested(T a, U b);
    ~Nested();
    int f() const;
    int unused() const;
    static int count;
    template <class V> V conv(V v) const;
  };
};
template <class T> struct Outer<T, T> {
  template <class U> struct Nested { int f() const; static const char* name; };
};
}  // namespace ns
ns::Outer<short*, int>::Nested<double> early(5, 1.5);
int early_f() { return early.f(); }
template <class T, class W> template <class U> int ns::Outer<T, W>::Nested<U>::f() const { return 1000 + sizeof(T); }
template <class T, class W> template <class U> int ns::Outer<T, W>::Nested<U>::count = 7;
namespace ns {
template <class T, class W> template <class U> Outer<T*, W>::Nested<U>::Nested(T a, U b) : t(a), u(b) { ++count; }
template <class T, class W> template <class U> Outer<T*, W>::Nested<U>::~Nested() { printf("~%d\n", (int)sizeof(T)); }
}  // namespace ns
template <class T, class W> template <class U> int ns::Outer<T*, W>::Nested<U>::f() const {
  return sizeof(T) * 10 + sizeof(U) + t + sizeof(W) * 100;
}
template <class T, class W> template <class U> int ns::Outer<T*, W>::Nested<U>::unused() const { return T::no_such_member; }
template <class T, class W> template <class U> int ns::Outer<T*, W>::Nested<U>::count = sizeof(T) + 100 * sizeof(U);
template <class T, class W> template <class U> template <class V> V ns::Outer<T*, W>::Nested<U>::conv(V v) const {
  return v + t + u;
}
template <class T> template <class U> int ns::Outer<T, T>::Nested<U>::f() const { return 2000 + sizeof(T) * 10 + sizeof(U); }
template <class T> template <class U> const char* ns::Outer<T, T>::Nested<U>::name = "same";
int main() {
  {
    ns::Outer<int*, char>::Nested<char> n(3, 4);
    printf("%d %d %ld\n", n.f(), ns::Outer<int*, char>::Nested<char>::count, n.conv(100L));
  }
  printf("%d %d %g\n", early_f(), ns::Outer<short*, int>::Nested<double>::count, early.conv(2.25));
  ns::Outer<char, int>::Nested<int> p;
  ns::Outer<short, short>::Nested<char> q;
  printf("%d %d %d %s\n", p.f(), ns::Outer<char, int>::Nested<int>::count, q.f(), ns::Outer<short, short>::Nested<char>::name);
  return 0;
}
