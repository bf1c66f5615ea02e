// Implicit copy and move assignments of classes whose members are arrays
// of class objects with assignment operators: each element assigned from
// the same element of the source, in order, for one- and two-dimensional
// arrays.
#include <stdio.h>
struct S {
  int v;
  S(int x = 0) : v(x) {}
  S& operator=(const S& o) {
    printf("assign %d <- %d\n", v, o.v);
    v = o.v + 1;
    return *this;
  }
  S& operator=(S&& o) {
    printf("move %d <- %d\n", v, o.v);
    v = o.v + 100;
    o.v = -1;
    return *this;
  }
};
struct H {
  int k;
  S a[3];
  S m[2][2];
};
int main() {
  H x, y;
  for (int i = 0; i < 3; ++i) y.a[i].v = 10 + i;
  for (int i = 0; i < 4; ++i) y.m[i / 2][i % 2].v = 20 + i;
  y.k = 5;
  x = y;
  printf("%d %d %d %d | %d %d %d %d\n", x.k, x.a[0].v, x.a[1].v, x.a[2].v, x.m[0][0].v, x.m[0][1].v,
         x.m[1][0].v, x.m[1][1].v);
  x = static_cast<H&&>(y);
  printf("%d %d %d | %d %d\n", x.a[0].v, x.a[2].v, x.m[1][1].v, y.a[0].v, y.m[1][1].v);
  return 0;
}
