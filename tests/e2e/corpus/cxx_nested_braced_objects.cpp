// Objects of classes with constructors inside braced initializers (C++11
// list-initialization): elements of arrays and members of aggregates each
// take their own braced list as constructor arguments, at namespace and
// block scope.
#include <stdio.h>

struct Pair {
  int a, b;
  Pair(int x, int y) : a(x), b(y * 10) {}
};
struct One {
  int v;
  One(int x) : v(x + 100) {}
};
struct Holder {
  Pair p;
  int k;
  One o;
};

Pair pairs[2] = {{1, 2}, {3, 4}};
Holder held = {{5, 6}, 7, {8}};

int main() {
  printf("%d %d %d %d\n", pairs[0].a, pairs[0].b, pairs[1].a, pairs[1].b);
  printf("%d %d %d %d\n", held.p.a, held.p.b, held.k, held.o.v);
  One ones[3] = {{1}, 2, {3}};
  Pair local[1] = {{9, 9}};
  printf("%d %d %d %d %d\n", ones[0].v, ones[1].v, ones[2].v, local[0].a, local[0].b);
  return 0;
}
