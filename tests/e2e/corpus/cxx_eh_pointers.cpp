// EXCEPTIONS
// Pointers caught by handlers of other pointer types: a derived class's
// pointer by a handler of a base's (the value adjusted to the base, also a
// second base at a non-zero offset), by const-qualified handlers, by
// void*, and a null pointer stays null; a handler that would drop const or
// names an unrelated class does not match. A class caught by value is
// copied by its copy constructor.
#include <stdio.h>
struct A { int a = 1; };
struct B { int b = 2; };
struct D : A, B { int d = 3; };
struct Unrelated {};
static D object;
void toss(int k) {
  switch (k) {
    case 0: throw &object;
    case 1: throw static_cast<D*>(0);
    case 2: throw static_cast<const D*>(&object);
    case 3: throw &object.d;
    case 4: throw static_cast<const int*>(&object.d);
  }
}
void by_base(int k) {
  try {
    toss(k);
  } catch (Unrelated*) {
    printf("  unrelated\n");
  } catch (B* p) {
    printf("  B* %s, b %d, at D+%d\n", p ? "set" : "null", p ? p->b : -1,
           p ? (int)((char*)p - (char*)&object) : -1);
  } catch (const A* p) {
    printf("  const A* %s, a %d\n", p ? "set" : "null", p ? p->a : -1);
  } catch (const volatile void* p) {
    printf("  const volatile void* %s\n", p == &object.d ? "at d" : "elsewhere");
  }
}
void by_void(int k) {
  try {
    toss(k);
  } catch (int* p) {
    printf("  int* %d\n", *p);
  } catch (void* p) {
    printf("  void* %s\n", p == &object ? "at object" : p ? "elsewhere" : "null");
  } catch (...) {
    printf("  something else\n");
  }
}
struct Copied {
  int v;
  Copied(int x) : v(x) {}
  Copied(const Copied& o) : v(o.v + 100) { printf("  copy %d\n", v); }
  ~Copied() { printf("  drop %d\n", v); }
};
int main() {
  for (int k = 0; k < 5; ++k) {
    printf("k = %d\n", k);
    by_base(k);
    by_void(k);
  }
  try {
    throw Copied(5);
  } catch (Copied c) {
    printf("caught copy %d\n", c.v);
  }
  return 0;
}
