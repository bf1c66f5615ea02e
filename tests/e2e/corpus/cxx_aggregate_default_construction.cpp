/*
 * Counts live D objects while aggregates are given short initializer lists: D elements left out
 * are built by D() and read -7, and plain ints left out read 0.
 */
#include <stdio.h>
static int count;
struct D { int v; D(int x) : v(x) { ++count; } D() : v(-7) { ++count; } ~D() { --count; } };
struct P { int a; D d; int b; D e[2]; };
struct Q { D d; int x; };
D g[5] = {1, 2};
D g2[2][3] = {{1}, {4, 5}};
P gp = {3};
Q gq[3] = {{D(9), 1}};
struct T { int i; D d; };
int main() {
  for (int i = 0; i < 5; ++i) printf("%d ", g[i].v);
  printf("\n");
  for (int i = 0; i < 2; ++i) for (int j = 0; j < 3; ++j) printf("%d ", g2[i][j].v);
  printf("\n%d %d %d %d %d\n", gp.a, gp.d.v, gp.b, gp.e[0].v, gp.e[1].v);
  for (int i = 0; i < 3; ++i) printf("%d/%d ", gq[i].d.v, gq[i].x);
  printf("\n");
  {
    D l[4] = {5};
    T t = {8};
    P p = {1, D(2)};
    D m[2][2] = {{3}};
    printf("%d %d %d %d | %d %d | %d %d %d %d %d | %d %d %d %d\n", l[0].v, l[1].v, l[2].v, l[3].v, t.i, t.d.v,
           p.a, p.d.v, p.b, p.e[0].v, p.e[1].v, m[0][0].v, m[0][1].v, m[1][0].v, m[1][1].v);
    // The 17 D objects at namespace scope plus 4 + 1 + 3 + 4 here make 29; leaving the block
    // brings count back to 17.
    printf("count %d\n", count);
  }
  printf("count %d\n", count);
  return 0;
}
