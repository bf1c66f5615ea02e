/* Calls in a loop that reads a global.  A routine declared "const" reads
   and writes no memory, so g is loaded once, before the loop; a routine
   without the mark may change g (bump does), so g is loaded again after
   each of its calls. */
#include <stdio.h>
// UNIT: const-calls-callee.c

int g = 4;
int square(int k) __attribute__((const)); /* k * k */
int bump(int k);                         /* g += 1; returns k + 1 */

int with_const(int n, int k) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += square(k) + g;
  return s;
}

int with_memory(int n, int k) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += bump(k) + g;
  return s;
}

int main(void) {
  printf("with_const %d g %d\n", with_const(5, 3), g);
  printf("with_memory %d g %d\n", with_memory(5, 3), g);
  printf("with_const %d g %d\n", with_const(3, -7), g);
  return 0;
}
