// Implicit copy and move assignments of classes whose members are arrays
// of class objects with assignment operators: each element assigned from
// the same element of the source, in order, for one- and two-dimensional
// arrays; long arrays (more than 64 elements) in loops, with the moved
// elements left as the move left them.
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
// Long arrays: a quiet assignment that counts.
static int assigned;
struct Q {
  int v;
  Q() : v(0) {}
  Q& operator=(const Q& o) {
    v = o.v * 2;
    ++assigned;
    return *this;
  }
  Q& operator=(Q&& o) {
    v = o.v + 1;
    o.v = -o.v;
    ++assigned;
    return *this;
  }
};
struct Long {
  char c;
  Q q[100];
  Q grid[3][70];
  Q small[2][3];
};

static void long_arrays() {
  static Long x, y;
  for (int i = 0; i < 100; ++i) y.q[i].v = i;
  for (int i = 0; i < 210; ++i) y.grid[i / 70][i % 70].v = i;
  for (int i = 0; i < 6; ++i) y.small[i / 3][i % 3].v = i;
  y.c = 'c';
  x = y;
  printf("%c %d %d %d %d %d %d assigned %d\n", x.c, x.q[0].v, x.q[99].v, x.grid[0][69].v, x.grid[2][0].v,
         x.grid[2][69].v, x.small[1][2].v, assigned);
  x = static_cast<Long&&>(y);
  printf("%d %d %d | %d %d assigned %d\n", x.q[50].v, x.grid[1][1].v, x.small[0][1].v, y.q[50].v, y.grid[1][1].v,
         assigned);
}

int main() {
  long_arrays();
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
