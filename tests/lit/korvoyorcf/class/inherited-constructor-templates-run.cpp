// A class that inherits its base's constructors by "using B::B" inherits its
// constructor templates too: the template deduces from the arguments as if
// called on the base, and the derived constructor forwards them to that
// instance (an rvalue stays one). A non-template base constructor of the
// same signature wins over the instance. Direct, list, copy and argument
// initialization; a class template base. The values are g++'s.
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --no_code_gen -I%S/../../../e2e/include -DERRORS %s 2>&1 | FileCheck %s --implicit-check-not=error:
#include <stdio.h>

struct B {
  int a, b;
  B(int x) : a(x), b(-1) {}
  B(int x, int y) : a(x * 10 + y), b(-2) {}
  template <class D> B(int x, D&& d) : a(x), b((int)sizeof(D) * 100 + (int)d) {}
  template <class D> explicit B(D* p) : a(*p), b(-3) {}
  template <class D> B(const char* tag, D d, int m = 4) : a((int)(d * 2) + tag[0]), b(m) {}
};
struct C : B {
  using B::B;
  int extra = 5;
};

template <class T> struct TB {
  T v;
  template <class U, class V> TB(U u, V w) : v(T(u) + T(w)) {}
};
template <class T> struct TC : TB<T> { using TB<T>::TB; };

// The forwarded argument is still an rvalue in the base's template.
struct Moved {
  int n;
  explicit Moved(int k) : n(k) {}
  Moved(Moved&& o) : n(o.n + 1000) { o.n = -1; }
  Moved(const Moved& o) : n(o.n + 2000) {}
};
struct MB {
  int got;
  template <class M> MB(int base, M&& m) : got(base + M(static_cast<M&&>(m)).n) {}
};
struct MC : MB { using MB::MB; };

int pass(C c) { return c.a * 1000 + c.b; }

#ifdef ERRORS
struct EB {
  template <class D> explicit EB(D* p) {}
  template <class D> EB(int, D, D) {}
};
struct EC : EB { using EB::EB; };
int n;
// CHECK: error: no suitable constructor exists to convert from "int *" to "EC"
EC by_copy = &n;
// CHECK: error: no instance of constructor "EC" matches the argument list
EC undeducible(1, 2, 3.0);
#endif

int main() {
  C c1(1, 2);      // the non-template B(int, int)
  C c2(3, 'x');    // B(int, D&&), D = char
  C c3(4);
  short s = 7;
  C c4(5, s);      // D = short& (an lvalue)
  C c5(2, 2.5);
  int n = 9;
  C c6(&n);
  C c7{"A", 1.5};  // the default argument of the template
  C c8 = {"B", 2.5f, 8};
  printf("%d %d / %d %d / %d %d / %d %d / %d %d / %d %d / %d %d / %d %d / %d\n", c1.a, c1.b, c2.a, c2.b, c3.a, c3.b,
         c4.a, c4.b, c5.a, c5.b, c6.a, c6.b, c7.a, c7.b, c8.a, c8.b, c1.extra);
  printf("%d %d\n", pass({6, 'y'}), pass({2, 1}));
  TC<long> t(3, 4.5);
  TC<double> u(1, 0.25f);
  printf("%ld %.2f\n", t.v, u.v);
  Moved m(5);
  MC mc1(10, Moved(7));
  MC mc2(20, m);
  printf("%d %d %d\n", mc1.got, mc2.got, m.n);
  return 0;
}
