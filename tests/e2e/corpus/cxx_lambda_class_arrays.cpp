// Arrays of classes captured by copy, explicitly and by "[=]" (an array of
// arrays too): each element is copy-constructed into the closure, copies
// of the closure copy them again, and the closures destroy them.
#include <stdio.h>
struct C {
  int v;
  C(int x) : v(x) {}
  C(const C& o) : v(o.v + 10) { printf("copy %d\n", o.v); }
  ~C() { printf("~C %d\n", v); }
};
struct P { int a, b; };
int main() {
  C arr[3] = {1, 2, 3};
  P ps[2] = {{1, 2}, {3, 4}};
  C grid[2][2] = {{5, 6}, {7, 8}};
  {
    auto f = [arr, ps] { return arr[0].v + arr[2].v + ps[1].b; };
    printf("%d\n", f());
    auto g = [=] { return grid[1][0].v + grid[0][1].v; };
    printf("%d\n", g());
    auto h = f;
    printf("%d\n", h());
  }
  printf("done\n");
  return 0;
}
