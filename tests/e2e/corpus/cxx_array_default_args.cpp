// An array of objects whose default constructor has default arguments,
// and an array of a class with only a destructor.
#include <stdio.h>
struct D {
  int a, b;
  D(int x = 3, int y = 4) : a(x), b(y) { printf("D(%d,%d)\n", a, b); }
  ~D() { printf("~D(%d)\n", a + b); }
};
struct Only {
  int v;
  ~Only() { printf("~Only\n"); }
};
int main() {
  D ds[3];
  Only os[2];
  os[0].v = 1;
  os[1].v = 2;
  printf("%d %d\n", ds[2].a, os[1].v);
  return 0;
}
