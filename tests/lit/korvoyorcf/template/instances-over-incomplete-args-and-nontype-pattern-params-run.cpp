// Three faults of class templates a C++ library meets (<ext/rope>,
// <tr1/array>, <tr1/functional>), each refused before:
// - an alias template over an instance ("rebind<Node<C>>", "typename
//   Tr<A>::template rebind_alloc<U>") made the instances its type names
//   and their arguments, and a lookup in a class ("X<Node<C>>::other") made
//   the instances among its arguments: an argument whose class derives
//   from the class being read ("Node<C> : Base<C>") was then "incomplete
//   type is not allowed", one with a static_assert over its argument's
//   size failed it;
// - a member of a partial specialization with a non-type parameter
//   defined outside it ("template<class T, int N> int S<A<T, N>>::f()",
//   a static data member) was "incomplete type is not allowed" (primary
//   declared only) or "template argument list must match the parameter
//   list" (primary defined): another pattern's non-type parameter did not
//   match one;
// - two partial specializations over a pack of values ("B<N, Seq<I...>>",
//   "B<0, Seq<I...>>") were ambiguous (840) for B<0, Seq<1, 2>>, and one
//   with a value before its pack ("H<5, I...>") matched no instance.
// The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours2.out
#include <stdio.h>

// Alias templates and lookups over an instance whose class is not needed.
template <class T> struct Al {
  int k;
  T* allocate(int) { static char buf[64]; return reinterpret_cast<T*>(buf); }
};
template <class U> using rebind = Al<U>;
template <class A> struct Tr { template <class U> using rebind_alloc = Al<U>; };
template <class A> struct ATr : Tr<A> {
  template <class T> struct rebind { typedef typename Tr<A>::template rebind_alloc<T> other; };
};
template <class C> struct Node;
template <class C> struct Base {
  typedef rebind<Node<C> > Direct;
  typedef typename ATr<C>::template rebind<Node<C> >::other Through;
  static Node<C>* make() { return Through().allocate(1); }
  int size_of_direct() const { return sizeof(Direct); }
};
template <class C> struct Node : Base<C> { C c; int x; };
template <class C> struct Sized { static_assert(sizeof(C) == 1, "Sized<C> made"); };
rebind<Sized<int> >* not_made = 0;
ATr<int>::rebind<Sized<long> >::other* not_made_either = 0;

// Members of partial specializations with non-type parameters.
template <class T, int N> struct Arr { T e[N]; };
template <class T, unsigned N> struct UArr { T e[N]; };
template <class T> struct Count;
template <class T, int N> struct Count<Arr<T, N> > {
  static const int value = N;
  static int twice();
};
template <class T, int N> const int Count<Arr<T, N> >::value;
template <class T, int N> int Count<Arr<T, N> >::twice() { return 2 * N + (int)sizeof(T); }
template <class T> struct USize { };
template <class T, unsigned N> struct USize<UArr<T, N> > { static const int value = N; };
template <class T, unsigned N> const int USize<UArr<T, N> >::value;

// Partial ordering over packs of values.
template <int... I> struct Seq { };
template <unsigned N, class S = Seq<> > struct Build;
template <unsigned N, int... I> struct Build<N, Seq<I...> > : Build<N - 1, Seq<I..., sizeof...(I)> > { };
template <int... I> struct Build<0, Seq<I...> > { typedef Seq<I...> type; };
template <int... I> int weigh(Seq<I...>) {
  const int v[] = {0, I...};
  int s = 0;
  for (unsigned k = 0; k < sizeof v / sizeof v[0]; ++k) s = s * 10 + v[k];
  return s * 10 + (int)sizeof...(I);
}
template <unsigned N, class T> struct Pick { static const int v = 1; };
template <unsigned N, int... I> struct Pick<N, Seq<I...> > { static const int v = 2; };
template <int... I> struct Pick<0, Seq<I...> > { static const int v = 3; };
template <int... I> struct Head;
template <int... I> struct Head<5, I...> { static const int v = 50 + (int)sizeof...(I); };
template <unsigned N, int... I> struct Lead { static const int v = 1; };
template <unsigned N, int... I> struct Lead<N, 5, I...> { static const int v = 2; };
template <int... I> struct Lead<0, 5, I...> { static const int v = 3; };

int main() {
  Base<char> b;
  Node<char>* n = Base<char>::make();
  n->x = 7;
  printf("%d %d %d %d\n", n->x, b.size_of_direct(), not_made == 0, not_made_either == 0);
  const int* p = &Count<Arr<short, 3> >::value;
  const int* q = &USize<UArr<int, 5> >::value;
  printf("%d %d %d\n", *p, Count<Arr<short, 3> >::twice(), *q);
  printf("%d %d\n", weigh(Build<4>::type()), weigh(Build<0>::type()));
  printf("%d %d %d %d\n", Pick<0, Seq<1, 2> >::v, Pick<3, Seq<> >::v, Pick<0, Seq<> >::v, Pick<0, int>::v);
  printf("%d %d %d %d %d\n", Head<5>::v, Head<5, 6, 7>::v, Lead<0, 5, 6>::v, Lead<2, 5>::v, Lead<0, 4, 5>::v);
  return 0;
}
