// A chain of derived classes: construction from the most basic base up,
// destruction from the most derived down, base members reached through
// the derived object and through base references.
#include <stdio.h>
struct Level0 {
  int a;
  Level0(int v) : a(v) { printf("L0 %d\n", a); }
  ~Level0() { printf("~L0 %d\n", a); }
  int first() const { return a; }
};
struct Level1 : Level0 {
  int b;
  Level1(int v) : Level0(v - 1), b(v) { printf("L1 %d\n", b); }
  ~Level1() { printf("~L1 %d\n", b); }
};
struct Level2 : Level1 {
  int c;
  Level2(int v) : Level1(v - 1), c(v) { printf("L2 %d\n", c); }
  ~Level2() { printf("~L2 %d\n", c); }
  int sum() const { return a + b + c; }
};
int base_value(const Level0 &l) { return l.first() * 100; }
int main() {
  Level2 x(5);
  printf("%d %d %d\n", x.sum(), x.first(), base_value(x));
  Level1 &r = x;
  r.b = 40;
  printf("%d\n", x.sum());
  return 0;
}
