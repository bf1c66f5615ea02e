// Constructors chosen by overload resolution, default arguments, a
// delegating constructor and member initializers with expressions.
#include <stdio.h>
struct P {
  int x, y;
  P() : x(0), y(0) { printf("P()\n"); }
  P(int a) : x(a), y(a * 2) { printf("P(int)\n"); }
  P(int a, int b, int c = 3) : x(a + c), y(b - c) { printf("P(int,int,int)\n"); }
  P(double d) : P((int)(d * 10)) { printf("P(double) %d\n", x); }
  ~P() { printf("~P %d %d\n", x, y); }
};
int main() {
  P a;
  P b(4);
  P c(1, 2);
  P d(1, 2, 5);
  P e(2.5);
  printf("%d %d %d %d %d\n", a.x, b.y, c.x, d.y, e.x);
  return 0;
}
