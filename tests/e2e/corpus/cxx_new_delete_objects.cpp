// new and delete of objects, scalars and arrays
#include <stdio.h>
// Exercises single, array, null and zero-length allocations. Each A constructor raises live and
// the destructor lowers it, so balanced deletes bring main's exit status to 0.
int live;
struct A {
  int v;
  A() : v(7) { ++live; printf("A() %d\n", v); }
  A(int x) : v(x) { ++live; printf("A(%d)\n", x); }
  ~A() { --live; printf("~A(%d)\n", v); }
};
struct P { int x, y; };
struct C { int c; C() : c(5) { printf("C()\n"); } };
int main() {
  A *p = new A(3);
  A *q = new A;
  printf("%d %d live %d\n", p->v, q->v, live);
  delete p;
  delete q;
  A *none = 0;
  delete none;
  int *i = new int(42);
  // The empty parentheses zero the int; plain new int would leave it indeterminate.
  int *z = new int();
  double *d = new double(2.5);
  printf("%d %d %g\n", *i, *z, *d);
  delete i; delete z; delete d;
  P *pp = new P();
  printf("P %d %d\n", pp->x, pp->y);
  delete pp;
  int n = 3;
  A *arr = new A[n];
  for (int k = 0; k < n; ++k) arr[k].v = k * 10;
  printf("live %d\n", live);
  // Elements are destroyed last to first, printing 20, 10, 0.
  delete[] arr;
  C *cs = new C[2];
  printf("%d %d\n", cs[0].c, cs[1].c);
  delete[] cs;
  int *ia = new int[n + 2];
  for (int k = 0; k < n + 2; ++k) ia[k] = k * k;
  printf("%d %d\n", ia[1], ia[4]);
  delete[] ia;
  // No constructor runs, yet the result still needs delete[].
  A *empty = new A[0];
  delete[] empty;
  printf("live %d\n", live);
  return live;
}
