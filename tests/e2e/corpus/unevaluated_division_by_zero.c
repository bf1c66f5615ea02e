// A division by zero in an operand that is never evaluated (the arm of
// &&, || or ?: that a constant skips) is only warned about; the value of
// the whole expression comes from the evaluated operands.
#include <stdio.h>
int f(void) { return 0 && 1 / 0; }
int g(void) { return 1 ? 2 : 1 / 0; }
int k = 0 && 1 / 0;
int h(void) { return 1 || 1 % 0; }
int m = 0 ? 1 / 0 : 7;
int main(void) {
  printf("%d %d %d %d %d\n", f(), g(), k, h(), m);
  return 0;
}
