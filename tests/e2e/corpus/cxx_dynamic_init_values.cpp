// Dynamic initialization of plain variables of static storage from
// function calls and other variables, in declaration order.
#include <stdio.h>
int calls = 0;
int next(int base) { return base + ++calls; }
int a = next(10);
int b = next(20) + a;
static int c = b * 2;
double d = a / 4.0;
struct P {
  int x, y;
};
P p = {next(30), a};
int *pa = &a;
int main() {
  printf("%d %d %d %g %d %d %d %d\n", a, b, c, d, p.x, p.y, *pa, calls);
  return 0;
}
