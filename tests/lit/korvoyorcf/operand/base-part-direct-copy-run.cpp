// Direct-initialization of a class object from an object of a class
// derived from it, when the class copies by its implicit trivial copy
// constructor: the base part is copied, at whatever offset it lies (it was
// "no instance of constructor" when the class has a base with a
// constructor template, and "no suitable constructor exists to convert"
// when it has no constructors at all). A constructor the class declares
// that takes the derived object still wins. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct Ebo {
  Ebo() {}
  template <class O> Ebo(O&&) {}
};
struct A { int a1, a2; };
struct B : private Ebo {
  B() : b(0) {}
  B(int x, int y) : b(x * 10 + y) {}
  long long b;
};
struct Plain { short p; char q; };
struct D : A, B, Plain {
  D() {
    a1 = 1;
    a2 = 2;
    b = 77;
    p = 5;
    q = 'z';
  }
  int extra = 9;
};
struct Takes {
  Takes() : how(0) {}
  template <class O> Takes(const O&) : how(1) {}
  int how;
};
struct FromTakes : Takes { };
template <class K> struct Base { K v; };
template <class K> struct Tab : Base<K> {
  using base = Base<K>;
  Tab(K k) { this->v = k; }
  Tab(const Tab& t) : base(t) {}
};
int main() {
  D d;
  const D& cd = d;
  B b(cd);
  Plain p(d);
  A a(d);
  B b2{d};
  FromTakes ft;
  Takes t0(ft);
  Tab<long> t(42);
  Tab<long> t2(t);
  printf("%lld %d %c %d %d %lld %d %ld\n", b.b, p.p, p.q, a.a1, a.a2, b2.b, t0.how, t2.v);
  return 0;
}
