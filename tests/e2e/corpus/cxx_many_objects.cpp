// Many objects of one class in one routine, in loops and nested blocks:
// the construction and destruction counts balance and the order holds.
#include <stdio.h>
static int live = 0, high = 0, total = 0;
struct Obj {
  int id;
  Obj(int i) : id(i) {
    ++live;
    ++total;
    if (live > high) high = live;
  }
  ~Obj() { --live; }
};
int sum_ids(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    Obj a(i), b(i + 1), c(i + 2);
    {
      Obj d(a.id + b.id);
      s += d.id + c.id;
    }
  }
  return s;
}
int main() {
  int s = sum_ids(50);
  printf("%d live=%d high=%d total=%d\n", s, live, high, total);
  Obj x(1), y(2), z(3);
  printf("live=%d\n", live);
  return live - 3;
}
