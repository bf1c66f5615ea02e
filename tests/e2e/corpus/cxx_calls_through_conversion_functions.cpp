#include <stdio.h>
typedef int (*fptr)(int);
typedef double (&fref)(double);
int id(int x) { return x + 1; }
double half(double d) { return d / 2; }
struct C { int base; operator fptr() const { return id; } };
struct R { operator fref() { return half; } };
struct Both { int operator()(int x) { return x * 10; } operator fptr() { return id; } };
struct Der : C {};
int main() {
  C c{0};
  R r;
  Both b;
  Der d;
  const C& cc = c;
  printf("%d %g %d %d %d\n", c(2), r(3.0), b(4), d(5), cc(6));
  int (*lam)(int) = [](int x) { return x * 3; };
  printf("%d\n", lam(7));
  return 0;
}
