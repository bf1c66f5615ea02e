// A base class's name reached through a derived class: r.S::B::g() and
// r.S::B::v name the base's members, S::B names the base type, and in a
// class derived from n::B the plain B names the base; p->B::g() names the
// class of the object. sizeof(W::c) and decltype(W::d) name members
// without an object.
#include <stdio.h>
namespace n {
struct B {
  int v;
  virtual int g() { return 10 + v; }
};
}
struct S : n::B {
  int v;
  int g() { return 20 + v; }
  int k() { return B::g() + B::v; }
};
struct T : S {
  int g() { return 30; }
};
int main() {
  T t;
  t.n::B::v = 1;
  t.S::v = 2;
  S& r = t;
  printf("%d %d %d\n", r.S::B::g(), r.S::B::v, r.S::g());
  printf("%d %d\n", t.k(), r.g());
  S::B* p = &t;
  printf("%d %d %d\n", p->g(), p->B::g(), p->B::v);
  printf("%d\n", (int)sizeof(S::B) == (int)sizeof(n::B));
  // Members named without an object where only their type matters.
  struct W { char c[10]; double d; };
  decltype(W::d) half = 0.5;
  printf("%d %d %d\n", (int)sizeof(W::c), (int)sizeof(W::d), (int)(half * 4));
  return 0;
}
