// "decltype(e)::name" as the first component of a qualified name, wherever
// a qualified name is written: a type (also nested, over a class template
// instance, after "typename" and in a template's signature), an expression
// (static members, enumerators, calls, functional casts, member pointers),
// a base specifier and a mem-initializer (decltype alone names a class
// there too), a using-declaration, a member-pointer declarator, and in the
// bodies of templates where the decltype depends on their parameters. An
// enumerator named through its class's enumeration ("decltype(w)::E::A")
// is accessible as the class's member. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct S {
  typedef int type;
  static int v;
  enum { E = 7 };
  struct In {
    int x;
    struct Deep { long d; };
    int get() const { return x * 2; }
  };
  static int f() { return 3; }
  template <class U> struct Tm { typedef U type; };
};
int S::v = 5;
S s;
template <class T> struct Box {
  typedef T value_type;
  T val;
};
Box<short> box;
decltype(s)::type a = 1;
decltype(s)::In::Deep deep = {40};
decltype(box)::value_type bv = 9;
using T2 = decltype(s)::Tm<char>::type;
struct D : decltype(s)::In {
  D() : decltype(s)::In{11} {}
};
struct E2 : decltype(box) {
  E2() : decltype(box)(box) {}
};
struct B { int f(int) { return 100; } };
B bb;
struct U : B {
  using decltype(bb)::f;
  int f(const char*) { return 200; }
};
template <class T> int g(T t) {
  typename decltype(t)::type x = 2;
  decltype(t) copy = t;
  return x + decltype(t)::E + decltype(copy)::f() + sizeof(typename decltype(t)::In);
}
template <class T> auto h(T t) -> typename decltype(t)::type { return decltype(t)::v * 2; }
template <class T> typename decltype(T())::type h2(T) { return 12; }
template <class T> struct Holder : decltype(T()) {
  int m() { return typename decltype(T())::value_type(6) + this->val; }
};
template <class T> struct W {
  typedef T type;
  static T make() { return T(7); }
  enum E { A = 3 };
};
template <class T> struct Outer {
  W<T> w;
  typename decltype(w)::type get() { return decltype(w)::make() + decltype(w)::E::A; }
  struct Inner : decltype(w) {
    int k() { return this->A; }
  };
};
template <class T> int f(T t) {
  W<typename T::type> w;
  decltype(w) w2;
  typename decltype(w2)::type x = decltype(w)::make();
  return x + decltype(w)::A + (int)sizeof(typename decltype(t)::type);
}
enum class Color { red = 1, green = 2 };
Color c;
int main() {
  D dd;
  decltype(s)::In i;
  i.x = 1;
  decltype(s)::In* pi = &i;
  int decltype(s)::In::*pm = &decltype(s)::In::x;
  int (*fp)() = &decltype(s)::f;
  int n = decltype(s)::type(4) + sizeof(decltype(s)::In) + decltype(s)::In{5}.get();
  U u;
  Holder<Box<int> > ho;
  ho.val = 3;
  E2 e2;
  Outer<long> o;
  Outer<long>::Inner in;
  printf("%d %d %d %d %d %ld %d\n", a, decltype(s)::v, decltype(s)::E, decltype(s)::f(), dd.x, deep.d, bv);
  printf("%d %d %d %d %d\n", (int)sizeof(T2), pi->*pm, fp(), n, u.f(1) + u.f(""));
  printf("%d %d %d %d %d\n", g(s), h(s), h2(s), ho.m(), e2.val);
  printf("%ld %d %d %d\n", o.get(), in.k(), f(W<char>()), decltype(c)::green == Color::green);
  return 0;
}
