// A base class's protected constructors construct its subobject from the
// derived class: a mem-initializer ("()", arguments, braces), the implicit
// default construction in a user's constructor and in an implicit one, the
// implicit copy and move, an inheriting constructor (itself protected), a class template's
// "_Base()" (std::deque's _Deque_base). Before, each was "protected function
// ... is not accessible through a B object". Elsewhere they stay protected
// (the errors below are g++'s too). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DERRORS %s 2>&1 | FileCheck %s
#include <stdio.h>
struct B {
  int v;
 protected:
  B() : v(1) {}
  B(int x) : v(x) {}
  B(const B& o) : v(o.v + 100) {}
  B(B&& o) : v(o.v + 1000) {}
};
struct Paren : B { Paren() : B() {} };
struct Args : B { Args(int x) : B(x * 2) {} };
struct Braced : B { Braced() : B{7} {} };
struct Implied : B { Implied() {} };
struct Implicit : B {};
struct Inherits : B {
  using B::B;
  static Inherits make(int x) { return Inherits(x); }
};
template <class T> struct TB {
  T t;
 protected:
  TB() : t(3) {}
  TB(const T& x, int k) : t(x + k) {}
};
template <class T> struct TD : TB<T> {
  typedef TB<T> _Base;
  TD() : _Base() {}
  TD(int x) : _Base(T(), x) {}
};
#ifdef ERRORS
// CHECK: protected function "B::B()"
struct Outside : B { void f() { B b; } };
// CHECK: protected function "B::B(int)"
struct Heap : B { B* g() { return new B(2); } };
#endif
int main() {
  Paren p;
  Args a(4);
  Braced b;
  Implied i;
  Implicit m;
  Implicit c(m);
  Implicit n(static_cast<Implicit&&>(m));
  Inherits h = Inherits::make(9);
  TD<int> t1, t2(5);
  printf("%d %d %d %d %d %d %d %d %d %d\n", p.v, a.v, b.v, i.v, m.v, c.v, n.v, h.v, t1.t, t2.t);
  return 0;
}
