// Covariant results through a virtual base: the result moves first by the
// offset the returned object's table holds for the virtual base, then by
// the fixed offset of the expected class inside it (as g++'s "v16_n12_"
// result adjustment); a null result stays null.
#include <stdio.h>
struct Pad { int pad[3]; virtual ~Pad() {} };
struct A { int a; virtual A* self() { return this; } virtual int id() { return 1; } virtual ~A() {} };
struct V : Pad, A { int v; V* self() override { return this; } int id() override { return 2; } };
struct W : Pad, A { int w; };
struct B : virtual V { int b; B* self() override { return this; } int id() override { return 3; } };
struct C : B { int c; C* self() override { return this; } int id() override { return 4; } };
struct N : virtual V { N* self() override { return 0; } };
int main() {
  C c;
  A* a = &c;
  A* r = a->self();
  printf("%d %d %d\n", r->id(), r == static_cast<A*>(&c), (int)((char*)r - (char*)&c) > 0);
  V* v = &c;
  printf("%d %d\n", v->self()->id(), v->self() == static_cast<V*>(&c));
  B b;
  A* ab = &b;
  printf("%d %d\n", ab->self()->id(), ab->self() == static_cast<A*>(&b));
  N n;
  A* an = &n;
  printf("%d\n", an->self() == 0);
  return 0;
}
