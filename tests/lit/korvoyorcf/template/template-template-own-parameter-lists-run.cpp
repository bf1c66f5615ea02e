// A template template parameter deduces only a template its own parameter
// list takes: "template <class> class C" in "C<T>" does not take
// "template <class A, class B = int> struct V" (under C++11 a default does
// not make the lists agree), so V<char> does not match "C<T>": the call
// goes to the other overload and the class to its primary template. A
// pack "template <class...> class S" takes V, but "S<T*>" still does not
// name "P<char*, int>" when P's second parameter has no default: no match,
// and no error. The values are g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
#include <stdio.h>
template <class A, class B = int> struct V {};
template <class A, class B> struct P {};
template <class A> struct W {};

template <template <class> class C, class T> int f(C<T>) { return 1; }
template <class T> int f(T) { return 2; }
template <template <class, class = int> class C, class T> int g(C<T>) { return 1; }
template <class T> int g(T) { return 2; }
template <template <class> class C, class T> int h(C<T*>) { return 1; }
template <class T> int h(T) { return 2; }
template <template <class...> class S, class T> int k(S<T*>) { return 1; }
int k(...) { return 2; }

template <class T> struct Is { enum { value = 0 }; };
template <template <class> class C, class T> struct Is<C<T> > { enum { value = 1 }; };
template <class T> struct IsPtr { enum { value = 0 }; };
template <template <class> class C, class T> struct IsPtr<C<T*> > { enum { value = 1 }; };
template <template <class...> class S, class T> struct IsPtr<S<T*, T> > { enum { value = 2 }; };

int main() {
  V<char> v;
  W<char> w;
  P<char*, int> p;
  printf("f %d %d\n", f(v), f(w));
  printf("g %d %d\n", g(v), g(w));
  printf("h %d %d %d\n", h(p), h(W<int*>()), h(V<int*>()));
  printf("k %d %d\n", k(p), k(W<int*>()));
  printf("Is %d %d\n", Is<V<char> >::value, Is<W<char> >::value);
  printf("IsPtr %d %d %d\n", IsPtr<P<char*, int> >::value, IsPtr<W<char*> >::value, IsPtr<P<char*, char> >::value);
  return 0;
}
// CHECK: f 2 1
// CHECK-NEXT: g 1 2
// CHECK-NEXT: h 2 1 2
// CHECK-NEXT: k 2 1
// CHECK-NEXT: Is 0 1
// CHECK-NEXT: IsPtr 0 1 2
