// New-expressions whose type-id is in parentheses ("new (int)", "new
// (int[3])", a declarator only the parentheses allow, after a placement
// list) and of array types named by a typedef: an array type makes an
// array new of its elements (its first bound the count), deleted with
// delete[] and its elements' destructors.
#include <stdio.h>
#include <stddef.h>
inline void* operator new(size_t, void* where) { return where; }
struct S {
  int v;
  S() : v(7) { printf("S()\n"); }
  S(int x) : v(x) { printf("S(%d)\n", x); }
  ~S() { printf("~S(%d)\n", v); }
};
typedef int Three[3];
typedef S Pair[2];
typedef int Grid[2][3];
static int twice(int x) { return 2 * x; }
int main(int argc, char**) {
  int* p = new (int);
  *p = 3;
  int* q = new (int)(argc + 4);
  int* r = new (int[3]);
  r[2] = 5;
  int (*g)[4] = new (int[2][4]);
  g[1][3] = 9;
  int (**f)(int) = new (int (*)(int))(twice);
  int** ptrs = new (int*[2]);
  ptrs[0] = p;
  ptrs[1] = q;
  printf("%d %d %d %d %d %d\n", *p, *q, r[2], g[1][3], (*f)(21), *ptrs[0] + *ptrs[1]);
  delete p;
  delete q;
  delete[] r;
  delete[] g;
  delete f;
  delete[] ptrs;
  S* s = new (S);
  S* t = new (S)(4);
  S* u = new (S[2]);
  printf("%d %d %d %d\n", s->v, t->v, u[0].v, u[1].v);
  delete s;
  delete t;
  delete[] u;
  // A placement list, then the parenthesized type.
  alignas(S) char buffer[sizeof(S)];
  S* placed = new (buffer) (S)(11);
  printf("%d\n", placed->v);
  placed->~S();
  // Typedefs of arrays.
  int* three = new Three;
  three[2] = 12;
  int (*rows)[3] = new Three[argc + 1];
  rows[1][2] = 13;
  S* pair = new Pair;
  int (*grid)[3] = new Grid;
  grid[1][2] = 14;
  printf("%d %d %d %d %d\n", three[2], rows[1][2], pair[0].v, pair[1].v, grid[1][2]);
  delete[] three;
  delete[] rows;
  delete[] pair;
  delete[] grid;
  return 0;
}
