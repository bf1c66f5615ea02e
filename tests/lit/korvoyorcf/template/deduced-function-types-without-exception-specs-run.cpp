// A function type deduced for a template parameter or auto (by value,
// reference or pointer) has no exception specification: the noexcept
// operator on a call through it is false, and the instance made for a
// noexcept function is the one a throwing function shares. The deduced
// types kept their noexcept, so the answer depended on which function
// made the instance first. decltype keeps it. A call through a pointer to
// a member function declared noexcept does not throw, nor does typeid of
// an object or a reference (only of an indirected pointer), whatever the
// deduction. The values are g++'s.
// EXCEPTIONS
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <typeinfo>

struct G {
  int v;
  G(int x) : v(x) {}
  ~G() { printf("~G %d\n", v); }
};
static int quiet(int a) noexcept { return a; }
static int loud(int a) {
  if (a > 1) throw a;
  return a;
}
template <class F> int by_value(F f) { return noexcept(f(1)); }
template <class F> int by_ref(F &f) { return noexcept(f(1)); }
template <class F> int by_ptr(F *f) { return noexcept(f(1)); }
template <class R, class A> int by_parts(R (*f)(A)) { return noexcept(f(1)); }
struct S {
  int m(int a) { return a; }
  int n(int a) noexcept { return a + 1; }
  virtual ~S() {}
};
template <class M> int by_member(M m, S* s) { return noexcept((s->*m)(1)); }
template <class F> int guarded(F f, int a) {
  G g(a);
  return f(a) + noexcept(f(a));
}

int main() {
  printf("value %d %d\n", by_value(quiet), by_value(loud));
  printf("ref %d %d\n", by_ref(quiet), by_ref(loud));
  printf("ptr %d %d\n", by_ptr(quiet), by_ptr(&loud));
  printf("parts %d %d\n", by_parts(quiet), by_parts(loud));
  auto p = quiet;
  auto &r = quiet;
  auto *q = &quiet;
  decltype(&quiet) d = quiet;
  printf("auto %d %d %d decltype %d\n", (int)noexcept(p(1)), (int)noexcept(r(1)), (int)noexcept(q(1)),
         (int)noexcept(d(1)));
  S s;
  int (S::*pn)(int) noexcept = &S::n;
  int (S::*pm)(int) = &S::m;
  printf("member %d %d deduced %d %d\n", (int)noexcept((s.*pn)(1)), (int)noexcept((s.*pm)(1)), by_member(&S::n, &s),
         by_member(&S::m, &s));
  S* ps = &s;
  S& rs = s;
  printf("typeid %d %d %d\n", (int)noexcept(typeid(s)), (int)noexcept(typeid(rs)), (int)noexcept(typeid(*ps)));
  printf("guarded %d\n", guarded(quiet, 1));
  try {
    printf("guarded %d\n", guarded(loud, 2));
  } catch (int i) {
    printf("caught %d\n", i);
  }
  return 0;
}
