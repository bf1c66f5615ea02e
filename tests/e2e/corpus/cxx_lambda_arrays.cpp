// Arrays captured by copy: the closure holds its own copy, element by
// element (arrays of arrays too), read by nested lambdas and changed by a
// mutable one without touching the original.
#include <stdio.h>
int main() {
  int v[3] = {1, 2, 3};
  double m[2][2] = {{1.5, 2.5}, {3.5, 4.5}};
  auto sum = [v] { return v[0] + v[1] + v[2]; };
  auto corner = [m] { return m[1][0] + m[0][1]; };
  v[0] = 100;
  m[1][0] = 0;
  auto nested = [=] { return [v] { return v[0] * 2; }() + v[2]; };
  auto mut = [v]() mutable { v[1] += 10; return v[1]; };
  mut();
  printf("%d %.1f %d %d %d\n", sum(), corner(), nested(), mut(), v[1]);
  return 0;
}
