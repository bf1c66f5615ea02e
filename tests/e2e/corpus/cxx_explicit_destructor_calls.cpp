// explicit destructor calls: on objects made by placement new (through a
// pointer and on an object, then the storage reused), through a base
// pointer to a virtual destructor (the complete object's destructor runs,
// found in the table), on an object of a class with virtual bases, on a
// class with nothing to destroy, pseudo-destructors of scalars named by a
// typedef and by a template parameter, and the allocation functions
// called by name
#include <stdio.h>
#include <stddef.h>
inline void* operator new(size_t, void* p) { return p; }
struct S {
  int v;
  S(int x) : v(x) { printf("S %d\n", v); }
  ~S() { printf("~S %d\n", v); }
};
struct Base {
  int b;
  Base() : b(1) {}
  virtual ~Base() { printf("~Base %d\n", b); }
};
struct Derived : Base {
  int d;
  Derived() : d(2) {}
  ~Derived() { printf("~Derived %d\n", d); }
};
struct V { int v; V() : v(3) {} ~V() { printf("~V %d\n", v); } };
struct M : virtual V { int m; M() : m(4) {} ~M() { printf("~M %d\n", m); } };
struct Plain { int p; };
template <class T> int destroy(T* p) { p->~T(); return 1; }
template <class T> int destroy_object(T& o) { o.~T(); return 2; }
int main() {
  char buf[sizeof(Derived) + sizeof(M)];
  S* p = new (buf) S(3);
  p->~S();
  S s(4);
  s.~S();
  new (&s) S(5);
  Base* b = new (buf) Derived;
  b->~Base();
  M* m = new (buf) M;
  m->~M();
  M mm;
  mm.~M();
  new (&mm) M;
  Plain plain = {6};
  plain.~Plain();
  int i = 7;
  typedef int I;
  i.~I();
  printf("pseudo %d %d %d\n", destroy(&i), destroy_object(i), destroy(&plain));
  S* t = new (buf) S(8);
  printf("template %d\n", destroy(t));
  void* raw = operator new(16);
  operator delete(raw);
  void* many = operator new[](32);
  operator delete[](many);
  printf("done %d %d\n", i, plain.p);
  return 0;
}
