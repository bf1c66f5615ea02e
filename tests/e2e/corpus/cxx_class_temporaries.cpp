// Temporaries of a class without a destructor, made by a constructor:
// member calls on them and copies from them.
#include <stdio.h>
struct V {
  int x, y;
  V(int a, int b) : x(a), y(b) { printf("V(%d,%d)\n", a, b); }
  int sum() const { return x + y; }
  V twice() const { return V(x * 2, y * 2); }
};
int use(const V &v) { return v.x - v.y; }
int main() {
  printf("%d\n", V(1, 2).sum());
  printf("%d\n", use(V(7, 3)));
  V w = V(4, 5);
  printf("%d %d\n", w.x, w.y);
  V t = w.twice();
  printf("%d\n", t.sum());
  return 0;
}
