// The name of an overloaded function (or member function) where no call
// follows is resolved by the type it converts to: initializations of
// function pointers and pointers to members ("&S::f"), const and non-const
// members, arguments, assignments, C-style and named casts.
#include <stdio.h>
struct S {
  int f(int v) { return v + 1; }
  int f(double v) { return (int)v * 2; }
  int g(int v) const { return v * 10; }
  int g(int v) { return v * 100; }
};
int h(int v) { return v + 1000; }
int h(double v) { return (int)(v * 3); }
int call(int (*p)(double), double d) { return p(d); }
typedef int (*ip)(int);
int main() {
  int (S::*pf)(int) = &S::f;
  int (S::*pd)(double) = &S::f;
  int (S::*pc)(int) const = &S::g;
  int (S::*pn)(int) = &S::g;
  S s;
  int (*hp)(int) = h;
  int (*hq)(double) = &h;
  printf("%d %d %d %d %d %d %d\n", (s.*pf)(1), (s.*pd)(2.0), (s.*pc)(3), (s.*pn)(3), hp(4), hq(1.5), call(h, 2.0));
  ip a = (ip)h;
  int (*b)(double) = static_cast<int (*)(double)>(&h);
  ip c;
  c = h;
  printf("%d %d %d\n", a(1), b(2.0), c(3));
  return 0;
}
