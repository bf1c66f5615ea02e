// Braced lists on the right of "=" and inside "[]": a scalar is assigned
// T{v} (T{} for "{}"), a class's operator= (the implicit one too: the list
// makes the class's value) or compound operator or operator[] gets the
// list as its argument.
#include <stdio.h>
struct P { int x, y; };
struct V {
  int a, b;
  V() : a(0), b(0) {}
  V(int p, int q) : a(p), b(q) { printf("V(%d,%d)\n", p, q); }
  V& operator=(const V& o) { a = o.a * 10; b = o.b * 10; return *this; }
};
struct Sum {
  int n;
  Sum& operator+=(const P& p) { n += p.x + p.y; return *this; }
};
struct Grid {
  int cells[4][4];
  int& operator[](P p) { return cells[p.x][p.y]; }
};
struct Plain { int k; Plain() : k(0) {} Plain(int a, int b) : k(a * b) {} };
struct W {
  int v[3];
  W() {}
  W& operator=(const P& p) { v[0] = p.x; v[1] = p.y; return *this; }
};
int main(int argc, char**) {
  int i = 3;
  double d = 1.5;
  int* ptr = &i;
  i = {argc + 6};
  d = {};
  ptr = {};
  P p = {1, 2};
  p = {3, argc + 3};
  V v;
  v = {5, 6};
  Sum s = {1};
  s += {2, 3};
  Plain pl;
  pl = {6, 7};
  printf("%d %g %d %d %d %d %d %d %d\n", i, d, ptr == 0, p.x, p.y, v.a, v.b, s.n, pl.k);
  Grid g = {};
  g[{1, 2}] = 7;
  g[P{3, 0}] = g[{1, argc + 1}] + 1;
  W w;
  w = {4, 5};
  printf("%d %d %d %d\n", g.cells[1][2], g.cells[3][0], w.v[0], w.v[1]);
  return 0;
}
