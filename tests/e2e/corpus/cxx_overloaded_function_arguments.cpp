// Function names (overload sets and templates) as arguments of overloaded
// calls: each candidate whose parameter has a function type that one member
// (or instance) has is an exact match; the call passes that member.
#include <stdio.h>
template <class T> T twice(T x) { return x * 2; }
int neg(int x) { return -x; }
double neg(double x) { return -x / 2; }
int h(int (*f)(int)) { return f(5); }
int h(double d) { return (int)d; }
double k(double (*f)(double)) { return f(3); }
long k(long (*f)(long)) { return f(4); }
int r(int (&f)(int)) { return f(6); }
int r(char) { return 0; }
int main() {
  printf("%d %d %g %d %d\n", h(twice), h(neg), k(neg), r(neg), h(2.5));
  return 0;
}
