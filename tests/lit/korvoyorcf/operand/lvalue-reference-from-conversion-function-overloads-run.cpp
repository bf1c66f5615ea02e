// In overload resolution a non-const lvalue reference parameter of a class
// type binds the lvalue a conversion function of an unrelated class returns
// ("operator A&()" for "A&", a derived class's "operator B&()" too): the
// candidate was not viable, so a call with another candidate had none
// ("no instance of overloaded function"). Two conversions through one
// conversion function are told apart by the conversion of its result (B&
// to B& before B& to const A&, and B to B before B to A by value); they were
// ambiguous. std::reference_wrapper<T> passed to overloaded functions takes
// these paths. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct A { int a; };
struct B : A { int b; };
struct Q { int q; };
template <class T> struct Ref {
  T* p;
  operator T&() const { return *p; }
};

int f(A& x) { x.a += 1; return 1; }
int f(Q&) { return 2; }
int f(int*) { return 3; }
int g(B&) { return 1; }
int g(const A&) { return 2; }
int h(B) { return 1; }
int h(A) { return 2; }
int k(A&) { return 1; }
int k(const Q&) { return 2; }

int main(void) {
  A a = {1};
  B b;
  b.a = 10;
  b.b = 0;
  Ref<A> ra = {&a};
  Ref<B> rb = {&b};
  int x = f(ra), y = f(rb), z = f(Ref<A>{&a});
  printf("f: %d %d %d a=%d b.a=%d\n", x, y, z, a.a, b.a);
  printf("g: %d %d\n", g(rb), g(ra));
  printf("h: %d %d\n", h(rb), h(ra));
  printf("k: %d\n", k(ra));
  return 0;
}
