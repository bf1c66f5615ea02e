// A constructor chosen for a braced list whose elements are braced lists
// themselves: each nested list initializes its parameter (an aggregate, a
// class through its constructor, a scalar), in a default member
// initializer, a variable and a mem-initializer.
#include <stdio.h>

struct Pair {
  int a, b;
};
struct Wrapped {
  int w;
  Wrapped(int x) : w(x * 2) {}
};
struct Inner {
  int x;
  Pair p;
  int w;
  Inner(int v, Pair q, Wrapped r) : x(v), p(q), w(r.w) {}
  Inner(int v, double) : x(v), p{0, 0}, w(-1) {}
};
struct Outer {
  Inner i{5, {6, 7}, {8}};
  Inner j;
  Outer() : j{1, {2, 3}, {4}} {}
};

int main() {
  Outer o;
  printf("%d %d %d %d\n", o.i.x, o.i.p.a, o.i.p.b, o.i.w);
  printf("%d %d %d %d\n", o.j.x, o.j.p.a, o.j.p.b, o.j.w);
  Inner local{9, {10, 11}, {12}};
  Inner other{13, {1.5}};
  printf("%d %d %d %d %d\n", local.x, local.p.a, local.p.b, local.w, other.w);
  return 0;
}
