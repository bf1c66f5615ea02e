// new of classes whose constructors and destructors are implicit: members
// and bases constructed in order, value-initialization zeroing first.
#include <stdio.h>
struct A {
  int v;
  A() : v(1) { printf("A()\n"); }
  ~A() { printf("~A(%d)\n", v); }
};
struct B { int n; A a; };
struct D : A { int extra; };
int main() {
  B *b = new B();
  printf("%d %d\n", b->n, b->a.v);
  delete b;
  D *d = new D;
  d->extra = 3;
  delete d;
  B *bs = new B[2];
  delete[] bs;
  return 0;
}
