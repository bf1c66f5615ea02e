// Local objects are constructed in declaration order and destroyed in the
// opposite order at the end of their block.
#include <stdio.h>
struct Noisy {
  int id;
  Noisy(int i) : id(i) { printf("ctor %d\n", id); }
  ~Noisy() { printf("dtor %d\n", id); }
};
int main() {
  Noisy a(1);
  Noisy b(2);
  {
    Noisy c(3);
    Noisy d(4);
    printf("inner %d %d\n", c.id, d.id);
  }
  Noisy e(5);
  printf("outer %d %d %d\n", a.id, b.id, e.id);
  return 0;
}
