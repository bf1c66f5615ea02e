// Calls of class objects through conversion functions to pointers and
// references to functions: the one whose function takes the arguments
// best among several, and one an operator() that cannot take the
// arguments leaves the call to.
#include <stdio.h>
typedef int (*fptr)(int);
typedef double (&fref)(double);
int id(int x) { return x + 1; }
double half(double d) { return d / 2; }
struct C { int base; operator fptr() const { return id; } };
struct R { operator fref() { return half; } };
struct Both { int operator()(int x) { return x * 10; } operator fptr() { return id; } };
struct Der : C {};
typedef const char* (*sptr)(const char*);
const char* skip(const char* s) { return s + 1; }
struct Several {
  operator fptr() const { return id; }
  operator fref() const { return half; }
  operator sptr() const { return skip; }
};
struct Text { long operator()(const char*) const { return 100; } operator fptr() const { return id; } };
int main() {
  C c{0};
  R r;
  Both b;
  Der d;
  const C& cc = c;
  printf("%d %g %d %d %d\n", c(2), r(3.0), b(4), d(5), cc(6));
  int (*lam)(int) = [](int x) { return x * 3; };
  printf("%d\n", lam(7));
  const Several sev{};
  Text t;
  printf("%d %g %s %d %ld\n", sev(8), sev(9.0), sev("xyz"), t(10), t("a"));
  return 0;
}
