/*
 * Prints one fixed line and returns 0 for success.
 */
#include <stdio.h>
int main(void) {
  printf("hello, world\n");
  return 0;
}
