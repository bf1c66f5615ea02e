/* goto into the middle of for and do-while loops, out of nested loops, and next to switch/continue. */
#include <stdio.h>
static int f(int n) {
  int i = 0, s = 0;
  /* Skips the loop's own start, so i and s rely on the values set at their declaration. */
  if (n > 5) goto inside;
  for (i = 0; i < n; i++) {
    s += i;
  inside:
    s += 100;
    if (s > 1000) goto out;
  }
out:
  return s + i;
}
static int g(int n) {
  int k = n;
  /* Tests k before the first subtraction: 16 goes 13, 10, 7 and returns 700. */
  goto check;
  do {
    k -= 3;
  check:
    if (k == 7) goto seven;
  } while (k > 0);
  return k;
seven:
  return 700;
}
static int h(int a) {
  int r = 0;
  while (a) {
    switch (a & 3) {
    /* This jump skips the doubling but still shifts; the continue cases skip both and shift for
       themselves. */
    case 0: r += 1; goto next;
    case 1: r += 10; break;
    case 2: r += 100; a >>= 2; continue;
    default: r += 1000; a >>= 1; continue;
    }
    r *= 2;
  next:
    a >>= 1;
  }
  return r;
}
static int nested(int n) {
  int c = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      if (i * j > 20) goto done;
      if (j > i) goto nexti;
      c += i ^ j;
    }
    /* The outer loop's body is the inner loop alone, so this label lies after both. The jump at i
       = 0, j = 1 ends them with c still 0. */
    nexti:;
done:
  return c;
}
static int nested2(int n) {
  int c = 0;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      if (i * j > 20) goto done;
      if (j > i) goto nexti;
      c += i ^ j;
    }
  /* Here the label is inside the outer body, so the jump goes on to the next i. */
  nexti:;
  }
done:
  return c;
}
int main(void) {
  for (int n = 0; n < 10; n++) printf("%d %d %d %d %d\n", f(n), g(n * 5 + 1), h(n * 37 + 5), nested(n), nested2(n));
  return 0;
}
