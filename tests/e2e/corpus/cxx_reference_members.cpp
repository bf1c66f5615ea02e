// Reference members name the object they refer to: read, written and
// passed on through ".", "->" and the implicit "this", and from a class
// prvalue.
#include <stdio.h>
struct R {
  int &r;
  const double &d;
  int get() const { return r + 1; }
  void bump() { r += 10; }
  int through_this() const { return this->r * 2; }
};
R make(int &x, const double &d) { R t = {x, d}; return t; }
void twice(int &v) { v *= 2; }
int main() {
  int x = 3;
  double dd = 1.5;
  R a = {x, dd};
  a.r = 4;
  printf("%d %d %d\n", x, a.get(), a.through_this());
  a.bump();
  R *p = &a;
  p->r++;
  twice(p->r);
  printf("%d %d %.1f\n", x, make(x, dd).r, p->d);
  int *addr = &a.r;
  printf("%d\n", addr == &x);
  return 0;
}
