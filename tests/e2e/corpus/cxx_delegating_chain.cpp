// Delegating constructors: the target constructor runs first (with its
// member initializers), then the delegating one's body; one destructor.
#include <stdio.h>
struct Point {
  int x, y, z;
  Point(int a, int b, int c) : x(a), y(b), z(c) { printf("full %d %d %d\n", x, y, z); }
  Point(int a, int b) : Point(a, b, 0) { printf("two\n"); }
  Point(int a) : Point(a, a) { printf("one\n"); }
  Point() : Point(7) { printf("none\n"); }
  ~Point() { printf("~Point %d\n", x + y + z); }
};
int main() {
  Point p;
  Point q(1, 2);
  printf("%d %d\n", p.x, q.y);
  return 0;
}
