// A member function named without "this->" in a member's noexcept
// condition or trailing return type is called through "this", as in
// the body ("noexcept(noexcept(g()))", "-> decltype(g())"), for a class and
// a class template instance. It was error 246 ("a nonstatic member reference
// must be relative to a specific object"), which a data member's name did
// not get. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct S {
  int g() const noexcept { return 1; }
  long h() { return 2; }
  char pick() { return 'm'; }
  int pick() const { return 3; }
  void f() noexcept(noexcept(g())) {}
  void k() noexcept(noexcept(h()) && noexcept(S::g())) {}
  auto q() -> decltype(h()) { return h() * 10; }
  // The const overload for a const member, as "this->pick()" takes it.
  auto which() const -> decltype(pick()) { return pick(); }
};
template <class T> struct U {
  T v;
  T g() noexcept { return v; }
  void f() noexcept(noexcept(g())) {}
  auto q() -> decltype(g()) { return g() + 1; }
};
int main() {
  S s;
  U<double> u{2.5};
  printf("%d %d %d %d\n", (int)noexcept(s.f()), (int)noexcept(s.k()), (int)noexcept(u.f()),
         (int)sizeof(s.which()));
  printf("%ld %d %g %d\n", s.q(), s.which(), u.q(), (int)sizeof(u.q()));
  return 0;
}
