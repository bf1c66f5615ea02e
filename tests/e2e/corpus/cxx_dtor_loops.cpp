// Objects of a loop body are destroyed at the end of every iteration, and
// by break and continue; switch cases with blocks destroy theirs.
#include <stdio.h>
struct L {
  int v;
  L(int x) : v(x) { printf("+%d\n", v); }
  ~L() { printf("-%d\n", v); }
};
int main() {
  for (int i = 0; i < 4; ++i) {
    L a(i);
    if (i == 1) continue;
    L b(i + 10);
    if (i == 2) break;
    printf("end of body %d\n", i);
  }
  int n = 0;
  while (n < 3) {
    L w(100 + n);
    ++n;
    do {
      L d(200 + n);
      if (n == 2) break;
    } while (0);
  }
  for (int k = 0; k < 3; ++k) {
    switch (k) {
      case 0: {
        L s(300);
        break;
      }
      case 1: {
        L s(301);
        printf("case 1\n");
      }
      default: {
        L s(302);
        break;
      }
    }
  }
  return 0;
}
