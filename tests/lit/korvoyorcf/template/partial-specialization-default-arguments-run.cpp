// A partial specialization that writes fewer arguments than the template
// has parameters takes the defaults for the rest ("D<V<T>>" of
// "template<class T, class E = void> struct D" is "D<V<T>, void>"), a
// default over earlier parameters included; the instances it matches were
// made from the primary template (silently the wrong class). A default
// value over the parameters ("int N = sizeof(T)") is compared once they
// are deduced. Members defined outside the specialization belong to it.
// The values are g++'s.
// CXX_LIBRARY
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <type_traits>
template <class T> struct V {};
template <class T> struct Al {};

template <class T, class E = void> struct D { static const int w = 0; };
template <class T> struct D<V<T>> { static const int w = 1; };
template <class T> struct D<T*> { static const int w = 2; };
template <class T> struct D<T*, int> { static const int w = 3; };

// The default names the first parameter: C<U*> is C<U*, Al<U*>>.
template <class T, class A = Al<T>> struct C { static const int w = 0; int f(); };
template <class U> struct C<U*> { static const int w = 1; int f(); };
template <class U> struct C<U*, int> { static const int w = 2; };
template <class T, class A> int C<T, A>::f() { return 20; }
template <class U> int C<U*>::f() { return 10; }

template <class T, int N = 4> struct B { static const int w = N; };
template <class T> struct B<T[2]> { static const int w = 100; };

template <class T, int N = sizeof(T)> struct Sz { static const int v = 0; };
template <class T> struct Sz<T, 4> { static const int v = 4; };
template <class T> struct Sz<T[3]> { static const int v = 99; };

// Defaults over earlier parameters, and partial ordering among patterns
// completed with them.
template <class T, class U = T, class W = U*> struct Tri { static const int v = 0; };
template <class T> struct Tri<T> { static const int v = 1; };
template <class T> struct Tri<T, T, T> { static const int v = 2; };
template <class T> struct Tri<T*, T*> { static const int v = 3; };

// The detection idiom.
template <class...> struct voider { typedef void type; };
template <class T, class = void> struct has_type : std::false_type {};
template <class T> struct has_type<T, typename voider<typename T::type>::type> : std::true_type {};
struct WithType { typedef int type; };

template <class T> using Ptr = T*;
template <class T, class E = void> struct AP { static const int v = 0; };
template <class T> struct AP<Ptr<T>> { static const int v = 5; };

// Member class templates' partial specializations.
struct Host {
  template <class T, class E = void> struct In { static const int v = 0; };
  template <class T> struct In<T*> { static const int v = 7; };
};
template <class X> struct THost {
  template <class T, class E = X> struct In { static const int v = 0; };
  template <class T> struct In<T*> { static const int v = 8; };
};

int main() {
  printf("%d %d %d %d %d\n", D<V<char>>::w, D<char*>::w, D<char*, int>::w, D<char*, long>::w, D<int>::w);
  printf("%d %d %d %d %d\n", C<int*>::w, C<int*, int>::w, C<int*, long>::w, C<int*>().f(), C<int>().f());
  printf("%d %d %d\n", B<int[2]>::w, B<int[2], 5>::w, B<int[2], 4>::w);
  printf("%d %d %d %d\n", Sz<int>::v, Sz<char>::v, Sz<char[3]>::v, Sz<short[3], 4>::v);
  printf("%d %d %d %d %d\n", Tri<int>::v, Tri<int, int>::v, Tri<int, int, int>::v, Tri<int*, int*>::v, Tri<int, long>::v);
  printf("%d %d %d %d\n", has_type<WithType>::value, has_type<int>::value, AP<int*>::v, AP<int>::v);
  printf("%d %d %d %d\n", Host::In<int*>::v, Host::In<int>::v, THost<char>::In<int*>::v, THost<char>::In<int*, int>::v);
  return 0;
}
