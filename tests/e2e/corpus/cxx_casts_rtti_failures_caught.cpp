// Casts and run-time type information: static_cast up and down a
// hierarchy (with multiple inheritance adjusting the pointer),
// dynamic_cast to pointers and references (failure as null and as a
// caught bad_cast-like exception through a reference), cross casts,
// const_cast removing const from a member function's view, reinterpret_cast
// of a pointer to an integer and back, typeid names compared, and
// functional and C-style casts of class objects through constructors.
// EXCEPTIONS
#include <stdio.h>
#include <string.h>
#include <stdint.h>
#include <typeinfo>
struct A { int a = 1; virtual ~A() {} virtual const char* who() const { return "A"; } };
struct B { int b = 2; virtual ~B() {} };
struct C : A, B { int c = 3; const char* who() const override { return "C"; } };
struct D : C { const char* who() const override { return "D"; } };
struct Other : A {};
struct Celsius { double v; explicit Celsius(double x) : v(x) {} };
struct Cache {
  int hits = 0;
  int lookup(int k) const { const_cast<Cache*>(this)->hits++; return k * 2; }
};
int main() {
  D d;
  A* pa = &d;
  B* pb = &d;
  C* pc = static_cast<C*>(pb);
  printf("adjusted %d same %d b %d\n", (int)((char*)pb - (char*)pa), pc == &d, pb->b);
  printf("dyn %s %s %d\n", dynamic_cast<C*>(pb)->who(), dynamic_cast<D*>(pa)->who(), dynamic_cast<Other*>(pa) == nullptr);
  B* cross = dynamic_cast<B*>(pa);
  printf("cross %d %d\n", cross == pb, cross->b);
  A plain;
  try {
    D& bad = dynamic_cast<D&>(plain);
    printf("no throw %s\n", bad.who());
  } catch (...) {
    printf("bad cast caught\n");
  }
  printf("typeid %d %d %d\n", typeid(*pa) == typeid(D), typeid(*pa) == typeid(C), typeid(plain) == typeid(A));
  printf("void* %d\n", dynamic_cast<void*>(pb) == static_cast<void*>(&d));
  Cache cache;
  const Cache& cc = cache;
  int r = cc.lookup(4) + cc.lookup(5);
  printf("const_cast %d hits %d\n", r, cache.hits);
  uintptr_t bits = reinterpret_cast<uintptr_t>(&d);
  D* back = reinterpret_cast<D*>(bits);
  printf("reinterpret %d\n", back == &d);
  Celsius c1 = Celsius(21.5), c2 = (Celsius)30.0, c3 = static_cast<Celsius>(7);
  printf("celsius %.1f %.1f %.1f\n", c1.v, c2.v, c3.v);
  unsigned u = static_cast<unsigned>(-1);
  float f = 3.99f;
  printf("numeric %u %d %d %d\n", u, static_cast<int>(f), (int)-f, static_cast<int>(static_cast<unsigned char>(300)));
  const char* s = "text";
  char* m = const_cast<char*>(s);
  printf("const_cast ptr %d\n", (int)strlen(m));
  return 0;
}
