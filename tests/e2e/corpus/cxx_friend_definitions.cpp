// Friend functions defined in their classes: found by argument-dependent
// lookup or by a declaration at namespace scope, they see the class's
// members and private names; one inline in every unit.
#include <stdio.h>

namespace shapes {
class Box {
  int w, h;
  static int made;
  enum { scale = 10 };

 public:
  Box(int a, int b) : w(a), h(b) { ++made; }
  friend int area(const Box& b) { return b.w * b.h; }
  friend int scaled(const Box& b) { return area(b) * scale; }
  friend bool same(const Box& a, const Box& b) { return a.w == b.w && a.h == b.h; }
  friend int boxes_made();
  friend void grow(Box& b, int by) {
    b.w += by;
    b.h += by;
  }
};
int Box::made = 0;
int boxes_made() { return Box::made; }
}  // namespace shapes

struct Counter {
  int n;
  friend int next(Counter& c) { return ++c.n; }
};
int next(Counter& c);

int main() {
  shapes::Box a(2, 3), b(2, 3);
  printf("area %d scaled %d same %d\n", area(a), scaled(a), same(a, b));
  grow(b, 1);
  printf("area %d same %d made %d\n", area(b), same(a, b), shapes::boxes_made());
  Counter c = {5};
  next(c);
  printf("next %d\n", next(c));
  return 0;
}
