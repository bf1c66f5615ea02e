// Recursive calls with local objects: each activation destroys its own
// objects when it returns, innermost activation first.
#include <stdio.h>
struct Frame {
  int depth;
  Frame(int d) : depth(d) { printf("enter %d\n", depth); }
  ~Frame() { printf("leave %d\n", depth); }
};
int fact(int n) {
  Frame f(n);
  if (n <= 1) return 1;
  int r = n * fact(n - 1);
  Frame after(100 + n);
  return r;
}
int main() {
  printf("%d\n", fact(4));
  return 0;
}
