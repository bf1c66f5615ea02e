// Operator and conversion functions called by their names: through an
// object, a pointer, unqualified in a member function and qualified by a
// base class.
#include <stdio.h>
struct V { int x; V &operator=(const V &o) { x = o.x + 100; return *this; } int operator+(int k) const { return x + k; } operator int() const { return x * 2; } };
int operator-(const V &a, int k) { return a.x - k; }
struct O { int v; operator int() const; explicit operator bool() const; };
O::operator int() const { return v + 7; }
O::operator bool() const { return v != 0; }
struct W : V { int y; int sum() const { return operator+(y) + V::operator+(1) + this->operator int(); } };
int main() {
  V a = {1}, b = {2};
  a.operator=(b);
  W w;
  w.x = 3; w.y = 4;
  printf("%d %d %d %d %d\n", a.x, a.operator+(5), operator-(a, 1), w.sum(), b.operator int());
  V *p = &b;
  printf("%d\n", p->operator+(10));
  O o = {5};
  int oi = o;
  if (o) printf("o %d %d\n", oi, static_cast<bool>(o));
  return 0;
}
