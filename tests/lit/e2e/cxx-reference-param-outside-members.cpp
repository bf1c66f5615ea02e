// Members of class templates with reference non-type parameters defined
// outside the class ("template<int (&F)(int)> template<class T> int
// S<F>::g(T)"): functions and objects by reference, member templates,
// plain member functions and static data members, next to a pointer
// parameter; the instances call and read the bound entities.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

int inc(int x) { return x + 1; }
int dbl(int x) { return x * 2; }
int gv = 9;
int arr[3] = {4, 5, 6};

template <int (&F)(int)> struct S {
  template <class T> int g(T);
  int h(int);
  static int calls;
};
template <int (&F)(int)> template <class T> int S<F>::g(T t) { ++calls; return F(static_cast<int>(t)); }
template <int (&F)(int)> int S<F>::h(int x) { ++calls; return F(F(x)); }
template <int (&F)(int)> int S<F>::calls = 0;

template <int& N, int (&A)[3]> struct V {
  int get();
  template <class T> T scaled(T k);
};
template <int& N, int (&A)[3]> int V<N, A>::get() { return N + A[1]; }
template <int& N, int (&A)[3]> template <class T> T V<N, A>::scaled(T k) { return k * N + A[2]; }

template <int (*P)(int)> struct Q {
  template <class T> int g(T);
};
template <int (*P)(int)> template <class T> int Q<P>::g(T t) { return P(static_cast<int>(t)); }

int main() {
  S<inc> s;
  S<dbl> d;
  V<gv, arr> v;
  Q<dbl> q;
  printf("%d %d %d %d\n", s.g(2), s.g(3L), s.h(10), d.g('a'));
  printf("%d %d %d\n", S<inc>::calls, S<dbl>::calls, d.h(3));
  printf("%d %d %g\n", v.get(), v.scaled(2), v.scaled(0.5));
  gv = 1;
  printf("%d %d\n", v.get(), q.g(21u));
  return 0;
}
