/* Phi webs the SSA optimiser cleans up: counters that always agree (one
   stays), counters that start or step apart (both stay), a value carried
   unchanged through nested loops, and one that takes a second value on
   one path. Compare with the optimiser on (-O2). */
#include <stdio.h>

static int data[16] = {3, 0, 5, 7, 0, 2, 9, 1, 4, 0, 6, 8, 2, 0, 1, 5};

static int same_counters(int n) {
  int i = 0, j = 0, s = 0;
  while (i < n) {
    s += data[i] * 3 + data[j];
    i++;
    j++;
  }
  return s + i - j;
}

static int apart_counters(int n) {
  int i = 0, j = 1, k = 0, s = 0;
  while (i < n) {
    s += data[i] + data[j % 16] * 2 + data[k];
    i++;
    j++;
    k += 2;
    if (k >= 16) k = 0;
  }
  return s;
}

static int carried(int n, const int *a) {
  int v = a[2];
  int y = v;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      if (a[j]) y = v;
  return y;
}

static int carried_or_changed(int n, const int *a) {
  int v = a[2];
  int y = v;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      if (a[j] == 9) y = v;
      else if (a[j] == 8) y = a[3];
  return y;
}

/* Two phis with equal kids where one kid is the other phi's own update. */
static unsigned twin_updates(unsigned n) {
  unsigned x = 1, y = 1;
  for (unsigned i = 0; i < n; i++) {
    x = x * 5 + i;
    y = y * 5 + i;
  }
  return x ^ y ^ n;
}

int main(void) {
  for (int n = 0; n <= 16; n += 4)
    printf("%d: %d %d %d %d %u\n", n, same_counters(n), apart_counters(n), carried(n, data),
           carried_or_changed(n, data), twin_updates((unsigned)n));
  return 0;
}
