// covariant returns through a virtual base: the overrider's result moves
// to the virtual base by the offset its own table holds (a null result
// stays null), also where "this" moves by a vcall offset, and called
// through the base, the derived class and a further derived class
#include <stdio.h>
struct A {
  int a;
  A() : a(1) {}
  virtual A* self() { return this; }
  virtual A* none() { return this; }
  virtual ~A() {}
};
struct B : virtual A {
  int b;
  B() : b(2) {}
  B* self() { return this; }
  B* none() { return 0; }
};
struct C : virtual A { int c; C() : c(3) {} };
struct D : C, B {
  int d;
  D() : d(4) {}
  D* self() { return this; }
};
int main() {
  B b;
  A* pa = &b;
  printf("B %d %d %d\n", pa->self() == pa, pa->none() == 0, b.self() == &b);
  D d;
  A* da = &d;
  B* db = &d;
  C* dc = &d;
  printf("D %d %d %d %d\n", da->self() == da, db->self() == db, dc->self() == da, d.self() == &d);
  printf("members %d %d %d\n", da->self()->a, db->self()->b, d.self()->d);
  return 0;
}
