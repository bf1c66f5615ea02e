/* A global read in a loop around a call.  The callee changes g on one of
   its calls, so the value must be read again after each: -Xalias=5 (no
   aliasing at all) is lowered by the driver to 3, where a call may write
   any global. */
#include <stdio.h>
// UNIT: alias-levels-callee.c

extern int g;
void touch(int i); /* g += 10 when i is 3 */

int around_call(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    touch(i);
    s += g * 3;
  }
  return s;
}

int main(void) {
  g = 2;
  printf("%d\n", around_call(6));
  printf("%d\n", g);
  return 0;
}
