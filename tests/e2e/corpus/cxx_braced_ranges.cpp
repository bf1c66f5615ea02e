// Range-based for loops over braced lists (std::initializer_list of the
// elements' type): constants, variables read once per loop, strings, class
// objects copied into the loop variable, a reference to the elements, and
// nested loops.
#include <initializer_list>
#include <stdio.h>

static int reads;
static int next() { return ++reads * 10; }

struct Point {
  int x, y;
};

int main() {
  int total = 0;
  for (int v : {1, 2, 3}) total += v;
  printf("%d\n", total);
  int a = 4, b = 5;
  for (auto v : {a, b, next()}) printf("%d ", v);
  printf("reads %d\n", reads);
  for (const char* s : {"one", "two", "three"}) printf("%s ", s);
  printf("\n");
  Point p = {1, 2}, q = {3, 4};
  for (Point r : {p, q}) printf("(%d,%d) ", r.x, r.y);
  printf("\n");
  for (const double& d : {0.5, 1.5}) printf("%.1f ", d);
  printf("\n");
  for (int i : {1, 2})
    for (int j : {10, 20}) printf("%d ", i * j);
  printf("\n");
  return 0;
}
