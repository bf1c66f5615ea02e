// Forward jumps out of blocks destroy what the blocks constructed; a jump
// within a block does not.
#include <stdio.h>
struct J {
  int n;
  J(int x) : n(x) { printf("J%d ", n); }
  ~J() { printf("~J%d ", n); }
};
void f(int k) {
  J outer(0);
  {
    J a(1);
    if (k == 1) goto done;
    {
      J b(2);
      if (k == 2) goto done;
      if (k == 3) goto inner_end;
      { J c(3); }
    inner_end:;
    }
    J d(4);
  }
done:
  printf("| k=%d\n", k);
}
int main() {
  for (int k = 0; k < 4; ++k) f(k);
  return 0;
}
