// Members of partial specializations of a member class template declared in
// the class template's own class (or in a class nested in it, or in a
// partial specialization of the class template), defined outside it:
// "template<class T> template<class U> int O<T>::M<U, int>::f() {...}",
// constructors, virtual functions, member function templates, static data
// members and member classes. Each belongs to the instances read from the
// partial specialization whose arguments it writes (value arguments and
// outer parameters count; parameters by position, under names of the
// definition's own), read over that partial specialization's arguments;
// an instance used before the definitions takes them too. Before, these
// stopped as not available. The output is g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>

template <class T> struct O {
  template <class U, class V> struct M { int g() { return 1; } };
  template <class U> struct M<U, int> {
    M();
    int f();
    int h(U);
    virtual int v();
    template <class W> int tf(W);
    static int s;
    static U u;
    struct B;
  };
  template <class U> struct M<U, T> { int f(); };
  template <class U> struct M<U, O<long>> { int f(); };
  template <int N, int K> struct V { int f() { return -1; } };
  template <int N> struct V<N, 0> { int f(); static const char* name; };
  template <int N> struct V<N, 1> { int f(); };
  template <class... U> struct P;
  template <class... U> struct P<int, U...> { int f(); };
  struct A {
    template <class U, class V> struct M { int f() { return -1; } };
    template <class U> struct M<U, char> { int f(); static int s; };
  };
  int k = 5;
};
template <class T> struct O<T*> {
  template <class U, class V> struct M;
  template <class U> struct M<U, U> { int f(); };
};

// Partial specializations written outside O too, told apart by a value.
template <class T> struct R { template <int N, int K> struct W { int f() { return -1; } }; };
template <class T> template <int N> struct R<T>::W<N, 0> { int f(); };
template <class T> template <int N> struct R<T>::W<N, 1> { int f(); };
template <class T> template <int N> int R<T>::W<N, 0>::f() { return 10 + N; }
template <class T> template <int N> int R<T>::W<N, 1>::f() { return 20 + N; }

// A use before the definitions below: the instance takes them as they come.
int early() { O<char>::M<short, int> m; return m.f(); }

// The definition's parameters may have names of their own.
template <class X> template <class Y> O<X>::M<Y, int>::M() { u = Y(3); }
template <class T> template <class U> int O<T>::M<U, int>::f() { return sizeof(T) * 10 + sizeof(U); }
template <class T> template <class U> int O<T>::M<U, int>::h(U x) { return (int)x + s; }
template <class T> template <class U> int O<T>::M<U, int>::v() { return 77 + (int)sizeof(T); }
template <class T> template <class U> template <class W> int O<T>::M<U, int>::tf(W w) {
  return (int)(sizeof(T) + sizeof(U) + sizeof(W)) + (int)w;
}
template <class T> template <class U> int O<T>::M<U, int>::s = sizeof(T) + 100;
template <class T> template <class U> U O<T>::M<U, int>::u = U(7);
template <class T> template <class U> int O<T>::M<U, T>::f() { return 1000 + (int)sizeof(T) - (int)sizeof(U); }
// "O<long> >" names the pattern written "O<long>>".
template <class T> template <class U> int O<T>::M<U, O<long> >::f() { return 2000 + (int)sizeof(U); }
template <class T> template <int N> int O<T>::V<N, 0>::f() { return N * 2; }
template <class T> template <int N> const char* O<T>::V<N, 0>::name = "zero";
template <class T> template <int N> int O<T>::V<N, 1>::f() { return N * 3 + (int)sizeof(T); }
template <class T> template <class... U> int O<T>::P<int, U...>::f() { return (int)sizeof...(U) * 100 + (int)sizeof(T); }
// A partial specialization in a class nested in the template's class.
template <class T> template <class U> int O<T>::A::M<U, char>::f() { return (int)(sizeof(T) * 10 + sizeof(U)); }
template <class T> template <class U> int O<T>::A::M<U, char>::s = (int)sizeof(T) + 40;
template <class T> template <class U> struct O<T>::M<U, int>::B {
  int f() { return (int)(sizeof(T) * 100 + sizeof(U)); }
};
template <class T> template <class U> int O<T*>::M<U, U>::f() { return 500 + (int)sizeof(T) + (int)sizeof(U); }

int main() {
  printf("early %d\n", early());
  O<double>::M<char, int> m;
  O<double>::M<char, long> n;
  printf("%d %d %d %d %d\n", m.f(), n.g(), O<double>::M<char, int>::s, (int)O<short>::M<long, int>::u, m.h('a'));
  O<short>::M<char, int>* pm = new O<short>::M<char, int>;
  printf("virtual %d %d tf %d %d\n", pm->v(), m.v(), m.tf(4), pm->tf<short>(2));
  printf("outer %d %d\n", O<long long>::M<char, long long>().f(), O<short>::M<int, short>().f());
  printf("closers %d\n", O<double>::M<short, O<long>>().f());
  printf("values %d %d %d %s\n", O<char>::V<4, 0>().f(), O<char>::V<4, 1>().f(), O<char>::V<4, 2>().f(),
         O<double>::V<9, 0>::name);
  printf("outside %d %d %d\n", R<int>::W<3, 0>().f(), R<int>::W<4, 1>().f(), R<int>::W<5, 2>().f());
  printf("packs %d %d\n", O<short>::P<int>().f(), O<short>::P<int, char, long>().f());
  printf("outer partial %d\n", O<double*>::M<short, short>().f());
  printf("statics %d %d %d\n", O<char>::M<double, int>::s, (int)O<char>::M<double, int>::u, O<long long>::M<int, int>::s);
  printf("nested %d %d %d\n", O<double>::A::M<short, char>().f(), O<double>::A::M<short, int>().f(),
         O<short>::A::M<int, char>::s);
  printf("member class %d\n", O<double>::M<short, int>::B().f());
  return 0;
}
