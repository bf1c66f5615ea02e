// Lambdas in default member initializers are members of the class, named
// in the member's context ("1bMUlvE_") and numbered per member, however
// many constructors and aggregate initializations read the initializer
// (the first reading makes the closure, the others only its object, from
// their own object: one symbol, also the template instances made for the
// closure type); they no longer take
// the name of a lambda of the function that reads them. Lambdas in the
// initializers of class template static data members are named in each
// instance's member ("2TTIdE1vMUlvE_"), no longer as the unit's first
// closures (the instance called a default argument's lambda). Our
// external symbols of closures and what is made for them must be the
// reference compiler's, and the program's output too.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -I%S/../../../e2e/include -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [TW] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z.*Ul' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [TW] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z.*Ul' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc-linux-gnu-g++ -std=c++14 -O0 -w -static -fsigned-char -funsigned-bitfields -I%S/../../../e2e/include -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/ref.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/ref.out %t/o2.out
#include <stdio.h>
template <class F> struct Box {
  F f;
  int call(int x) { return f(x); }
};
template <class F> Box<F> box(F f) { return Box<F>{f}; }
struct S {
  int a;
  int (*f)() = [] { return 42; };
  int b = [] { return 7; }() + [] { return 1; }();
  int c = [this] { return a * 3; }();
  int d = [k = 5] { return [k] { return k + 1; }(); }();
  int r = box([this](int x) { return a + x; }).call(5);
};
// Read by three constructors.
struct T {
  int x = [] { return 5; }();
  T() {}
  T(int v) : x(v) {}
  T(double) {}
};
// Made once, read by two constructors: each object's own values go into
// the closure's objects (an init-capture's too).
struct U {
  int base;
  int twice = [m = base * 2] { return m; }();
  int plus = [this] { return base + 1; }();
  U() : base(1) {}
  U(int b) : base(b) {}
};
struct N {
  S s;
  int z = [] { return 9; }();
};
template <class T> struct TT {
  static int v;
  static int w;
};
template <class T> int TT<T>::v = [] { return (int)sizeof(T); }();
template <class T> int TT<T>::w = [] { return 100; }() + [] { return 1; }();
int first_closure() { return [] { return 60; }(); }
int defaulted(int x = [] { return 4; }()) { return x; }
static int run(int v) {
  auto g = [v] { return v + 1; };
  S s{v};
  S *p = new S{v + 1};
  S arr[2] = {{1}, {2}};
  N n{{4}};
  T t1, t2(3), t3(2.0);
  printf("%d %d %d %d %d %d %d\n", g(), s.a, s.f(), s.b, s.c, s.d, s.r);
  printf("%d %d %d %d %d\n", p->c, arr[1].c, arr[0].r, n.s.c, n.z);
  U u1, u2(7);
  printf("%d %d %d %d %d %d %d\n", t1.x, t2.x, t3.x, u1.twice, u1.plus, u2.twice, u2.plus);
  delete p;
  return s.c;
}
int main() {
  auto h = [] { return 2; };
  S s{h()};
  printf("%d %d %d\n", s.c, s.r, run(10));
  printf("%d %d %d %d %d\n", TT<int>::v, TT<double>::v, TT<char>::w, first_closure(), defaulted());
  return 0;
}
