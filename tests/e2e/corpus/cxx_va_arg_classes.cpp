// va_arg of classes that are copied bitwise and destroyed trivially
// (small, large, with floating members, with member functions, derived):
// each is read back as it was passed. (A class that is not: lit
// expr/va-arg-classes.cpp.)
#include <stdarg.h>
#include <stdio.h>
struct Tiny { char a, b, c; };
struct Mixed { int x; double y; char c; };
struct Big { int v[9]; };
struct Floats { float f; float g; };
struct Methods {
  int k;
  int twice() const { return k * 2; }
};
struct Derived : Methods { short s; };
static int walk(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int total = 0;
  for (int i = 0; i < n; ++i) {
    Tiny t = va_arg(ap, Tiny);
    Mixed m = va_arg(ap, Mixed);
    Big b = va_arg(ap, Big);
    Floats f = va_arg(ap, Floats);
    Methods k = va_arg(ap, Methods);
    Derived d = va_arg(ap, Derived);
    int tail = va_arg(ap, int);
    printf("%c%c%c %d %g %c %d %d %g %g %d %d %d %d\n", t.a, t.b, t.c, m.x, m.y, m.c, b.v[0], b.v[8], f.f, f.g,
           k.twice(), d.twice(), d.s, tail);
    total += tail;
  }
  va_end(ap);
  return total;
}
int main() {
  Tiny t = {'a', 'b', 'c'};
  Mixed m = {7, 2.5, 'z'};
  Big b = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  Floats f = {1.5f, -3.25f};
  Methods k = {21};
  Derived d;
  d.k = 5;
  d.s = 99;
  int total = walk(2, t, m, b, f, k, d, 100, t, m, b, f, k, d, 200);
  printf("%d\n", total);
  return 0;
}
