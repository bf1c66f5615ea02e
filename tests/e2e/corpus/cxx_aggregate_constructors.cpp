// Aggregate initializers whose elements run constructors: arrays of
// classes from constructor calls, aggregates with class members, nested
// braces, partly initialized arrays, objects with destructors, and
// lambdas capturing class objects by copy (the copy constructor runs).
#include <stdio.h>

struct Pair {
  int a, b;
  Pair(int x, int y) : a(x), b(y) { printf("Pair(%d,%d)\n", x, y); }
};
struct P { int x, y; };
struct W { Pair p; int n; double d; };
struct D {
  int id;
  D(int i) : id(i) { printf("D(%d)\n", i); }
  ~D() { printf("~D(%d)\n", id); }
};
struct Cp {
  int v;
  Cp(int x) : v(x) {}
  Cp(const Cp& o) : v(o.v + 100) { printf("copy %d\n", o.v); }
};
struct Def {
  int k;
  Def() : k(9) {}
  Def(int x) : k(x) {}
};

struct Y { int n; Def d; };

Pair g[2] = {Pair(7, 8), Pair(9, 10)};

Def gdefs[3] = {Def(1)};

template <class F> int apply(F f, int k) { return f(k); }

int main() {
  Pair a[2] = {Pair(1, 2), Pair(3, 4)};
  P arr[3] = {{1, 2}, {3, 4}};
  Pair b[3] = {Pair(5, 6), Pair(11, 12), Pair(13, 14)};
  W w = {Pair(20, 21), 22, 1.5};
  W ws[2] = {{Pair(30, 31), 32}, {Pair(33, 34)}};
  Def defs[4] = {Def(1), Def(2)};
  // Members and elements left out are default-constructed.
  Y y = {1};
  Def none[2] = {};
  Y ys[2] = {{2, Def(3)}};
  printf("%d %d %d %d\n", a[0].a, a[0].b, a[1].a, a[1].b);
  printf("%d %d %d %d %d %d\n", arr[0].x, arr[0].y, arr[1].x, arr[1].y, arr[2].x, arr[2].y);
  printf("%d %d %d\n", b[0].a, b[1].b, b[2].a);
  printf("%d %d %d %g\n", w.p.a, w.p.b, w.n, w.d);
  printf("%d %d %d %g %d\n", ws[0].p.a, ws[0].n, ws[1].p.b, ws[1].d, ws[1].n);
  printf("%d %d\n", g[0].a, g[1].b);
  printf("%d %d %d %d\n", defs[0].k, defs[1].k, defs[2].k, defs[3].k);
  printf("%d %d %d %d\n", y.n, y.d.k, none[0].k, none[1].k);
  printf("%d %d %d %d\n", ys[0].d.k, ys[1].n, ys[1].d.k, gdefs[2].k);
  {
    D ds[2] = {D(1), D(2)};
    printf("built %d %d\n", ds[0].id, ds[1].id);
  }
  Cp c(5);
  auto l = [c](int k) { return c.v + k; };
  printf("%d\n", l(1));
  printf("%d\n", [c](int k) { return c.v * k; }(2));
  printf("%d\n", apply(l, 3));
  Cp d = c;
  printf("%d\n", d.v);
  return 0;
}
