// "::delete" of polymorphic objects: the most derived object's destructor
// through the table, then the global operator delete (never the class's
// own), also through a base that is not at offset 0.
#include <stdio.h>
static int live;
struct A { int a = 1; virtual ~A() { printf("~A %d\n", a); live--; } };
struct M { int m = 5; virtual ~M() { printf("~M %d\n", m); } };
struct B : M, A {
  int b = 2;
  B() { live++; }
  ~B() { printf("~B %d\n", b); }
  // never called by "::delete"
  static void operator delete(void* p) { printf("B::operator delete\n"); ::operator delete(p); }
};
struct Plain { virtual ~Plain() { printf("~Plain\n"); } };
int main() {
  A* a = new B;  // A is the second base: offset to top is not 0
  ::delete a;
  A* n = nullptr;
  ::delete n;
  M* m = new B;
  delete m;      // the class's own operator delete
  Plain* p = ::new Plain;
  ::delete p;
  printf("live %d\n", live);
  return 0;
}
