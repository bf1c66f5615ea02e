// Member selections naming a destructor or an operator function with a
// qualifier: p->N::S::~S() destroys the object in place, r.N::B::~B()
// names a base's destructor (no virtual dispatch), and p->B::operator+(1)
// calls the base's operator, not the derived class's.
#include <stdio.h>
#include <stddef.h>
inline void* operator new(size_t, void* p) { return p; }
namespace N {
struct S {
  int v;
  S(int x) : v(x) {}
  ~S() { printf("~S %d\n", v); }
};
struct B {
  int k;
  virtual ~B() { printf("~B %d\n", k); }
  int operator+(int n) const { return k + n; }
  virtual int operator*(int n) const { return k * n; }
};
}
struct D : N::B {
  ~D() { printf("~D\n"); }
  int operator+(int n) const { return 1000 + n; }
  int operator*(int n) const { return -n; }
};
int main() {
  alignas(N::S) char buf[sizeof(N::S)];
  N::S* p = new (buf) N::S(7);
  p->N::S::~S();
  D d;
  d.k = 5;
  N::B* b = &d;
  printf("%d %d %d\n", d.N::B::operator+(1), b->N::B::operator*(3), b->operator*(3));
  printf("%d %d\n", d + 1, d.operator+(2));
  alignas(D) char dbuf[sizeof(D)];
  D* q = new (dbuf) D;
  q->k = 9;
  q->N::B::~B();
  printf("end\n");
  return 0;
}
