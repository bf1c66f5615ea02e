// "this" in a member function's noexcept condition (C++11): read at the
// class's end for a member, with the instance's arguments for a member
// template or a member of a class template instance; its type has the
// member's qualifiers ("const A*" picks the const overload). It was
// "this may only be used inside a nonstatic member function". The values
// are g++'s. A member defined outside its class repeats its condition
// there, where "this" has the class its name is qualified by.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct A {
  int v;
  int get() const noexcept { return v; }
  int risky();
  int pick() noexcept(false) { return 1; }
  int pick() const noexcept { return 2; }
  void f() noexcept(noexcept(this->get())) {}
  void r() noexcept(noexcept(this->risky())) {}
  void c() const noexcept(noexcept(this->pick())) {}
  void n() noexcept(noexcept(this->pick())) {}
  template <class T> void g(T) noexcept(noexcept(this->get())) {}
  template <class T> void h(T) noexcept(noexcept(this->risky())) {}
  void later() noexcept(noexcept(this->after())) {}
  void after() noexcept {}
};
int A::risky() { return v; }
struct B {
  int v;
  int pick() noexcept(false) { return 1; }
  int pick() const noexcept { return 2; }
  void f() noexcept(noexcept(this->v));
  void c() const noexcept(noexcept(this->pick()));
  void n() noexcept(noexcept(this->pick()));
  int s() noexcept(sizeof(*this) > 100);
};
void B::f() noexcept(noexcept(this->v)) {}
void B::c() const noexcept(noexcept(this->pick())) {}
void B::n() noexcept(noexcept(this->pick())) {}
int B::s() noexcept(sizeof(*this) > 100) { return v; }
template <class T> struct W {
  T t;
  void f() noexcept(noexcept(this->t.get())) {}
  void r() noexcept(noexcept(this->t.risky())) {}
};
int main() {
  A a{1};
  W<A> w{{2}};
  B b{3};
  printf("%d %d %d %d %d\n", noexcept(b.f()), noexcept(b.c()), noexcept(b.n()), noexcept(b.s()), b.s());
  printf("%d %d %d %d\n", noexcept(a.f()), noexcept(a.r()), noexcept(a.c()), noexcept(a.n()));
  printf("%d %d %d\n", noexcept(a.g(1)), noexcept(a.h(1)), noexcept(a.later()));
  printf("%d %d\n", noexcept(w.f()), noexcept(w.r()));
  a.f();
  a.g(2);
  a.later();
  w.f();
  return 0;
}
