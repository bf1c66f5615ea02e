// Members of a class in a namespace defined outside the namespace
// (int N::B::f() {...}, N::B::count = ...): their bodies and initializers
// see the namespace's variables, types, enumerators and functions; a
// definition inside the namespace (static member) is unchanged.
#include <stdio.h>
namespace N {
int base = 100;
enum Kind { small = 1, large = 2 };
struct A { int a; };
int twice(int v) { return 2 * v; }
struct B {
  int v;
  static int count;
  int f();
  A g() const;
  struct In { int h(); };
};
int B::count = small;
namespace M { struct C { int k(); }; int off = 7; }
}
int N::B::f() { return base + twice(v) + large; }
N::A N::B::g() const { A r = {v * 3}; return r; }
int N::B::In::h() { return base + count; }
int N::M::C::k() { return off + base; }
int main() {
  N::B b = {5};
  N::B::In in;
  N::M::C c;
  printf("%d %d %d %d\n", b.f(), b.g().a, in.h(), c.k());
  return 0;
}
