/* Comparisons of double in if/else chains, loops, ternaries and short circuits with side effects. */
#include "kout.h"

static double vals[] = {0.0, -0.0, 1.0, -1.5, 0.1, 3.25, 1e10, -2.5e-5, 123456.789, 7.0};
#define N (int)(sizeof vals / sizeof vals[0])

int effects;

int note(int v) {
  /* Records which calls ran and in what order, as base-3 digits: a < b leaves 3, a > b leaves 6,
     and a == b leaves 2 because note(0) is skipped. */
  effects = effects * 3 + v;
  return v;
}

int classify(double a, double b) {
  if (a < b) return 1;
  else if (a == b) return 2;
  else if (a > b) return 3;
  /* Only unordered operands, meaning a NaN, get here, and vals holds none. */
  return 4;
}

int main(void) {
  int i, j, n;
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) {
      double a = vals[i], b = vals[j];
      effects = 0;
      n = classify(a, b) * 10;
      n += a <= b ? 1 : 2;
      n = n * 4 + (a >= b) + (a != b) * 2;
      if (a < b && note(1) || a >= b && note(2)) n += 100;
      if (!(a != b) || note(0)) n += 1000;
      while (n > 5000 && a != b) n -= 1000;
      /* When a > b this repeats until n is a multiple of 8. */
      do { n++; } while (a > b && (n & 7) != 0);
      { int k; for (k = 0; k < 10; ++k) { if (a == b) break; if (k & 1) continue; n += k; } }
      if (a) n += 7; else n -= 7;
      /* True for -0.0 as well as 0.0. */
      if (!b) goto zero;
      n ^= 0x55;
    zero:
      out_i(n);
      putchar(' ');
      out_i(effects);
      putchar('\n');
    }
  return 0;
}
