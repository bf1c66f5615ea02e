// braced initializers in new expressions: a constructor chosen for the
// elements, an aggregate's members from constants (the rest zero), an
// empty list value-initializing
#include <stdio.h>
struct P {
  int x, y;
  P(int a, int b) : x(a), y(b) { printf("P(%d,%d)\n", a, b); }
  ~P() { printf("~P\n"); }
};
struct Q {
  int x, y;
  double z;
};
struct Inner {
  int a;
  int p[2];
};
int f() { return 9; }
int main() {
  P *p = new P{1, 2};
  Q *q = new Q{3, 9};
  Q *z = new Q{};
  Inner *in = new Inner{5, {6, 7}};
  printf("%d %d %d %d %g %d %g %d %d %d\n", p->x, p->y, q->x, q->y, q->z, z->x, z->z, in->a, in->p[0], in->p[1]);
  delete p;
  delete q;
  delete z;
  delete in;
  return 0;
}
