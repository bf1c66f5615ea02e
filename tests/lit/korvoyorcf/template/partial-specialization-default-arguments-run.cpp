// A partial specialization that writes fewer arguments than the template
// has parameters takes the defaults for the rest ("D<V<T>>" of
// "template<class T, class E = void> struct D" is "D<V<T>, void>"), a
// default over earlier parameters included; the instances it matches were
// made from the primary template (silently the wrong class). Members
// defined outside the specialization belong to it. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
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

int main() {
  printf("%d %d %d %d %d\n", D<V<char>>::w, D<char*>::w, D<char*, int>::w, D<char*, long>::w, D<int>::w);
  printf("%d %d %d %d %d\n", C<int*>::w, C<int*, int>::w, C<int*, long>::w, C<int*>().f(), C<int>().f());
  printf("%d %d %d\n", B<int[2]>::w, B<int[2], 5>::w, B<int[2], 4>::w);
  return 0;
}
