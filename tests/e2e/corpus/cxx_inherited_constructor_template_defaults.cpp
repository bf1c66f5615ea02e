// Constructors inherited from instances of a base's constructor templates:
// one per instance, its defaults used by constructions that leave them out.
#include <stdio.h>
struct B {
  int v;
  template <class T> B(T t, int k = 5) : v(int(t) * 10 + k) {}
  template <class T> B(T* p, T* q) : v(*p + *q) {}
};
struct D : B { using B::B; int e = 7; };
template <class U> struct E : B { using B::B; U u = 2; };
int main() {
  int x = 42;
  D a(1), b(2, 3), c(&x, &x);
  E<long> e('\1');
  printf("%d %d %d %d %d %ld\n", a.v, b.v, c.v, a.e, e.v, (long)e.u);
  return 0;
}
