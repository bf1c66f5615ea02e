// A template template parameter "S" in "S<T>" deduces from an instance
// whose trailing arguments are its template's defaults: S is the template,
// T the leading argument, and S<T> names the same class again (its
// defaults make the rest). A trailing argument that is not the default
// does not match. The values are g++'s.
// CXX_LIBRARY
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -DNOT_DEFAULT %s 2>&1 | FileCheck %s --check-prefix=BAD
#if defined(NOT_DEFAULT)
template <class T, class A = int> struct V { T t; };
template <template <class...> class S, class T> int f(const S<T>&) { return 1; }
V<char, long> w;
int bad = f(w);
// BAD: template-template-pack-over-defaults-run.cpp([[@LINE-1]],10): error 305: no instance of function template "f" matches the argument list
// BAD-NEXT: argument types are: (V<char, long>)
#else
#include <stdio.h>
#include <vector>
template <class T, class A = int> struct V { T t; };
template <class T, class A = T*> struct P { T t; A a; };
template <class T> struct D : P<T> {};

template <template <class...> class S, class T> int f(const S<T>&) { return sizeof(T); }
template <template <class, class = int> class S, class T> int g(const S<T>&) { return 10 + sizeof(T); }
int f(...) { return -1; }

template <template <class...> class Seq, class T> T join(const Seq<T>& s) {
  T sum = 0;
  for (const T& e : s) sum = sum * 10 + e;
  return sum;
}

template <class T> struct Is { enum { value = 0 }; };
template <template <class...> class S, class T> struct Is<S<T> > { enum { value = 1 }; };

int main() {
  V<char> v;
  V<double, int> vd;
  V<char, long> vl;
  P<short> p;
  P<short, long*> pl;
  D<double> d;
  std::vector<int> digits{4, 2, 7};
  printf("f %d %d %d %d %d\n", f(v), f(vd), f(p), f(d), f(pl));
  printf("not default %d\n", f(vl));
  printf("g %d %d\n", g(v), g(vd));
  printf("join %d\n", join(digits));
  printf("partial %d %d %d\n", Is<V<int> >::value, Is<P<int> >::value, Is<P<int, long*> >::value);
  return 0;
}
// CHECK: f 1 8 2 8 -1
// CHECK-NEXT: not default -1
// CHECK-NEXT: g 11 18
// CHECK-NEXT: join 427
// CHECK-NEXT: partial 1 1 0
#endif
