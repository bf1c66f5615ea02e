// A class whose only constructor is a template: the template, with an
// empty pack or all parameters defaulted, is its default constructor
// (a constructor template is a user-declared constructor: no implicit
// default constructor is made, and "T t;" calls the template).
#include <stdio.h>

struct Point {
  int x, y;
  template <class... Args> Point(Args&&... args) : x(7), y((int)sizeof...(args)) {
    printf("Point ctor with %d\n", (int)sizeof...(args));
  }
};

struct Scaled {
  long v;
  template <class T = int> Scaled(T k = T(5)) : v((long)k * 3) { printf("Scaled ctor %ld\n", v); }
};

struct Holder {
  Point p;  // the implicit default constructor of Holder calls Point<>()
  int tag;
  Holder() : tag(1) {}
};

int main() {
  Point p0;
  Point p1(3);
  Scaled s0;
  Scaled s1(2.5);
  Holder h;
  Point arr[2];
  printf("%d %d %d %d\n", p0.x, p0.y, p1.x, p1.y);
  printf("%ld %ld\n", s0.v, s1.v);
  printf("%d %d %d\n", h.p.x, h.p.y, h.tag);
  printf("%d %d\n", arr[0].x, arr[1].y);
  return 0;
}
