/*
 * Leaves class members out of aggregate initializers, so D's constructor runs with its default
 * argument 4.
 */
#include <stdio.h>
static int count;
struct D { int v; D(int x = 4) : v(x) { ++count; } ~D() { --count; } };
struct M { int k; D d; };
// The virtual function keeps N from being an aggregate, so its implicit constructor builds d.
struct N { D d; virtual int f() { return d.v; } };
M gm[3] = {{1, D(2)}};
struct W { M m; N n; int z; };
W gw = {{5}};
int main() {
  for (int i = 0; i < 3; ++i) printf("%d/%d ", gm[i].k, gm[i].d.v);
  printf("\n%d %d %d %d %d\n", gw.m.k, gw.m.d.v, gw.n.d.v, gw.n.f(), gw.z);
  {
    M lm[2] = {{7}};
    W w = {};
    printf("%d/%d %d/%d %d %d %d\n", lm[0].k, lm[0].d.v, lm[1].k, lm[1].d.v, w.m.d.v, w.n.f(), count);
  }
  printf("count %d\n", count);
}
