/*
 * Runs switch statements that return strings, fall through, group labels or select on a long long,
 * and prints what each selected.
 */
#include <stdio.h>
static const char *name(int v) {
  switch (v) {
    case 0: return "zero";
    case 1: return "one";
    case 2:
    case 3: return "two or three";
    case 10: return "ten";
    case -1: return "minus one";
    case 1000: return "thousand";
    default: return "other";
  }
}
/* Entry points accumulate by falling through: 2 adds 4, 8 and 16 for 28, while 0 stops at 3.
   Unlisted values leave r at 0. */
static int dense(int v) {
  int r = 0;
  switch (v) {
    case 0: r += 1;
    case 1: r += 2; break;
    case 2: r += 4;
    case 3: r += 8;
    case 4: r += 16; break;
    case 5: r = -1; break;
    case 6: case 7: case 8: r = v * v; break;
  }
  return r;
}
static int by_char(char c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': return 1;
    case ' ': return 2;
    default: return 0;
  }
}
int main(void) {
  int i;
  const char *s = "switch statements in c";
  int counts[3] = {0, 0, 0};
  for (i = -2; i < 12; ++i) printf("%d %s %d\n", i, name(i), dense(i));
  printf("%s\n", name(1000));
  /* by_char returns only 0, 1 or 2, which keeps the index inside counts. */
  for (i = 0; s[i]; ++i) counts[by_char(s[i])]++;
  printf("%d %d %d\n", counts[0], counts[1], counts[2]);
  {
    long long big = 5000000000LL;
    switch (big) {
      case 5000000000LL: printf("big\n"); break;
      default: printf("small\n");
    }
  }
  return 0;
}
