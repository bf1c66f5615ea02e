// A return destroys every local object constructed so far, innermost
// first, after the value has been computed.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("T(%d)\n", v); }
  ~T() { printf("~T(%d)\n", v); }
};
int pick(int n) {
  T a(1);
  if (n == 0) return a.v;
  T b(2);
  {
    T c(3);
    if (n == 1) return a.v + b.v + c.v;
  }
  T d(4);
  return d.v * 10 + n;
}
void nothing(int n) {
  T x(n);
  if (n > 5) return;
  T y(n + 1);
}
int main() {
  printf("%d\n", pick(0));
  printf("%d\n", pick(1));
  printf("%d\n", pick(2));
  nothing(7);
  nothing(1);
  return 0;
}
