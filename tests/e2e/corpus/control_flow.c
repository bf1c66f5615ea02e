/*
 * Runs the loop statements, jumps and conditional operators of C, printing a total or trace for
 * each stage.
 */
#include <stdio.h>
int main(void) {
  int i, j, n = 0;
  for (i = 0; i < 10; ++i) {
    if (i == 3) continue;
    if (i == 8) break;
    n += i;
  }
  printf("for: %d\n", n);
  i = 0;
  while (i < 100) {
    /* i runs 1, 3, 7, 15, 31, 63, 127, so 7 and 63 are hits. */
    i = i * 2 + 1;
    if (i % 7 == 0) printf("while hit %d\n", i);
  }
  printf("while: %d\n", i);
  j = 10;
  do {
    j -= 3;
  } while (j > 0);
  printf("do: %d\n", j);
  for (i = 0; i < 4; ++i)
    for (j = 0; j < 4; ++j) {
      if (j > i) break;
      printf("%d%d ", i, j);
    }
  printf("\n");
  i = 0;
again:
  if (++i < 5) goto again;
  printf("goto: %d\n", i);
  n = 0;
  for (i = -5; i <= 5; ++i) n += i < 0 ? -i : i > 2 ? 2 * i : 0;
  printf("cond: %d\n", n);
  n = 0;
  for (i = 0; i < 20; ++i) {
    /* Seven values add 1, ten add 10 and three (3, 9, 15) add 100: 407. */
    if (i & 1 && i % 3) n += 1;
    else if (!(i & 1) || i > 15) n += 10;
    else n += 100;
  }
  printf("logic: %d\n", n);
  return 0;
}
