/* Candidates of derived induction variables: variables a loop assigns only
   by copies of a basic induction variable. */
#include <stdio.h>

int a[600];
short h[600];

/* prev trails i by one iteration: the address of a[2 * prev + 1] has a
   twin for i that steps with i, copied into it at prev = i. */
int trailing(int n) {
  int s = 0, prev = 0;
  for (int i = 0; i < n; i++) {
    s += a[2 * prev + 1] * 3;
    prev = i;
  }
  return s + prev;
}

/* The copy comes after the update: j equals i from then on. */
int after_update(int n) {
  int s = 0, j = 5;
  for (int i = 1; i < n; i += 2) {
    s += h[3 * j + 2] - j;
    j = i;
  }
  return s;
}

/* j is assigned from i on one path only. The main optimisation moves
   i + 1 into the loop's first block, away from the copy into i at the
   latch: i still steps by 1 there (the add runs first in every iteration
   and nothing else assigns i), so a[i] and j's a[2 * j + 2] are reduced. */
int on_a_path(int n) {
  int s = 0, j = 3;
  for (int i = 0; i < n; i++) {
    if (a[i] & 1) j = i;
    s += a[2 * j + 2] * 5;
  }
  return s;
}

/* j is also assigned otherwise: no derived variable. */
int not_derived(int n) {
  int s = 0, j = 0;
  for (int i = 0; i < n; i++) {
    s += a[2 * j] * 9;
    j = i;
    if (s > 1000) j = 0;
  }
  return s;
}

/* row copies the outer variable inside the inner loop: the twin steps
   with i in the outer loop, the copy runs on every inner iteration. */
int nested(int n, int m) {
  int s = 0, row = 0;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < m; j++) {
      s += a[row * 3 + j] * 2;
      row = i;
    }
    s ^= row * 5;
  }
  return s;
}

/* A copy of a variable counting down. */
int down(int n) {
  int s = 0, k = n;
  for (int i = n; i > 0; i--) {
    s += a[2 * k] * 3;
    k = i;
  }
  return s;
}

int main(void) {
  for (int i = 0; i < 600; i++) {
    a[i] = i * 37 % 101 - 50;
    h[i] = (short)(i * i % 307);
  }
  printf("%d %d %d %d\n", trailing(150), after_update(190), on_a_path(190), not_derived(190));
  printf("%d %d %d %d\n", trailing(0), after_update(1), on_a_path(1), not_derived(1));
  printf("%d %d %d %d\n", nested(14, 40), down(290), nested(0, 3), down(0));
  return 0;
}
