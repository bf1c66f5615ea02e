// Classes with virtual bases: implicit destructors of bases with virtual
// bases and of the virtual bases themselves (defined where the derived
// destructor calls them), delegating constructors (the complete object
// and a base subobject), and destructors called by their qualified name,
// which destroy without going through the virtual table. An empty virtual
// base lives at the object's start.
#include <stdio.h>
#include <stdlib.h>
inline void* operator new(size_t, void* p) noexcept { return p; }
struct Part {
  int id;
  Part(int i) : id(i) {}
  ~Part() { printf("~part %d\n", id); }
};
struct V { Part v; V() : v(10) {} };
struct L : virtual V { Part l; L() : l(11) {} };
struct R : virtual V { Part r; R() : r(12) {} };
struct D : L, R { Part d; D() : d(13) {} };

struct VB { int b; VB() : b(5) { printf("VB\n"); } };
struct W : virtual VB {
  int w;
  W(int x) : w(x) { printf("W(int) %d %d\n", w, b); }
  W() : W(7) { printf("W() %d %d\n", w, b); }
  virtual int get() { return w + b; }
};
struct X : W { X() : W() { printf("X %d\n", get()); } };

struct S {
  int v;
  S(int x) : v(x) {}
  virtual ~S() { printf("~S %d\n", v); }
};
struct T : S {
  T() : S(4) {}
  ~T() { printf("~T\n"); }
};
struct E {};
struct A : virtual E { int a = 1; virtual int f() { return a; } };
int main() {
  { D d; }
  { L l; }
  W w;
  X x;
  printf("%d %d\n", w.get(), x.get());
  S* p = new T;
  p->S::~S();  // S's destructor alone
  free(p);
  T t;
  t.T::~T();
  new (&t) T;
  A a;
  E* e = &a;
  printf("%d %d\n", a.f(), (int)((char*)e - (char*)&a));
  return 0;
}
