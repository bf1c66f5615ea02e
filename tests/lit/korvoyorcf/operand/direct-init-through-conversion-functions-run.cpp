// Direct-initialization of a class from an object of another class that
// converts to it through a conversion function ("C c(a);", static_cast,
// functional casts, new; explicit conversion functions and conversion
// templates included) takes the conversion's result as the object (was
// refused, 417 or 290, where the target's copy constructor is implicit).
// No copy is made (copies=0, as g++). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
int copies = 0;
struct Tracked { int v; Tracked(int x) : v(x) {} Tracked(const Tracked& o) : v(o.v + 1000) { ++copies; } };
struct B { int v; };
struct C { int v; C(int x) : v(x) {} };
struct T { Tracked t; int w; };
struct A {
  int k;
  operator B() const { return B{k}; }
  explicit operator C() const { return C(k * 10); }
  operator T() const { return T{Tracked(k), k + 1}; }
};
template <class V> struct W {
  V v;
  template <class U> explicit operator W<U>() const { return W<U>{static_cast<U>(v)}; }
};
int main() {
  A a{4};
  B b1(a);
  B b2 = static_cast<B>(a);
  B b3 = B(a);
  B* bp = new B(a);
  C c1(a);
  C c2 = static_cast<C>(a);
  T t1(a);
  W<double> wd{2.75};
  W<int> wi = static_cast<W<int>>(wd);
  W<int> wj(wd);
  printf("%d %d %d %d %d %d %d %d %d %d\n", b1.v, b2.v, b3.v, bp->v, c1.v, c2.v, t1.t.v, t1.w, wi.v, wj.v);
  printf("copies=%d\n", copies);
  delete bp;
  return 0;
}
