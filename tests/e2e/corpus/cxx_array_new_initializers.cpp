// Array new-expressions with initializers: "()" and "{}" value-initialize
// every element (zeros, or the default constructor), "{a, b}" initializes
// the first elements from the list and value-initializes the rest; with
// destructors the array has its cookie and delete[] destroys them all.
#include <stdio.h>
struct A { int v; A(int x) : v(x) { printf("A(%d)\n", v); } A() : v(-1) { printf("A()\n"); } ~A() { printf("~A(%d)\n", v); } };
struct P { int x, y; };
static int twice(int v) { return v * 2; }
// Value-initialized by an implicit constructor: zeros, then the members'
// constructors.
struct Inner { int k; Inner() : k(3) {} };
struct Value { Inner in; int z; double d; ~Value() { printf("~Value %d %d\n", in.k, z); } };
int main(int argc, char**) {
  int n = argc + 3;
  int* a = new int[3]{1, 2, 3};
  printf("%d %d %d\n", a[0], a[1], a[2]);
  delete[] a;
  int* z = new int[n]();
  printf("%d %d\n", z[0], z[n - 1]);
  delete[] z;
  int* y = new int[5]{7};
  printf("%d %d %d\n", y[0], y[1], y[4]);
  delete[] y;
  A* b = new A[3]{A(1), 2};
  printf("%d %d %d\n", b[0].v, b[1].v, b[2].v);
  delete[] b;
  P* p = new P[2]{{1, 2}, {3, 4}};
  printf("%d %d\n", p[0].y, p[1].x);
  delete[] p;
  p = new P[3]{{twice(5), twice(6)}, {twice(7)}};
  printf("%d %d %d %d\n", p[0].x, p[0].y, p[1].x, p[2].y);
  delete[] p;
  P* q = new P[n]{};
  printf("%d %d\n", q[0].x, q[n - 1].y);
  delete[] q;
  Value* v = new Value[n]();
  printf("%d %d %d\n", v[0].in.k, v[n - 1].z, (int)v[1].d);
  delete[] v;
  A* c = new A[2]{};
  printf("%d %d\n", c[0].v, c[1].v);
  delete[] c;
  return 0;
}
