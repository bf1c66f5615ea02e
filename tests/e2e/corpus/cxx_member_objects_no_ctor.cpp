// A class without a user constructor whose members have constructors and
// destructors: the implicit members construct and destroy them.
#include <stdio.h>
struct Inner {
  int v;
  Inner() : v(9) { printf("Inner\n"); }
  ~Inner() { printf("~Inner %d\n", v); }
};
struct Outer {
  int n;
  Inner in;
};
int main() {
  Outer o;
  o.n = 1;
  printf("%d %d\n", o.n, o.in.v);
  return 0;
}
