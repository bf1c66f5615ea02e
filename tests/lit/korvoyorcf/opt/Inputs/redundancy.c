// Computations the main global optimisation may move or delete: partial
// redundancies on one arm of a branch, full redundancies across blocks,
// loads killed on one path by a store or a call, a load read after a
// store to its variable (a post-increment), computations in loops and
// behind a guarded division. Output must match the reference.
#include <stdio.h>

int g = 5, arr[8] = {1, 2, 3, 4, 5, 6, 7, 8};

__attribute__((noinline)) void bump(void) { g += 3; }

int partial(int a, int b, int c) {
  int x = 0;
  if (c) x = a * b + 1;            // a * b + 1 is computed on one arm only
  return x + a * b + 1;            // ...and again after the join
}

int full(int a, int b, int c) {
  int y = a + b;
  if (c > 2) y += 7; else y -= 2;
  return y * (a + b);              // a + b is available on both paths
}

int killed_on_one_path(int a, int c) {
  int s = g * a;
  if (c) g = c;                    // the store kills g on this path
  s += g * a;
  if (c > 5) bump();               // the call kills g on this one
  return s + g * a;
}

int post_increments(int n) {
  int i = 0, s = 0;
  while (n-- > 0) s += arr[i++ & 7] + i;
  return s + i;
}

int gi;
int global_post(int n, int c) {
  int s = 0;
  gi = c;
  if (c & 1) s = gi++;             // the loaded gi is read after the store
  s += gi++ * 3;
  while (n-- > 0) {
    s += arr[gi++ & 7];
    if (n & 1) s += gi;
  }
  return s + gi;
}

int in_loop(int a, int b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (i & 1) s += a - b;
    s += (a - b) * i;              // a - b is partly redundant in the body
  }
  return s;
}

int guarded(int a, int b) {
  int q = 0;
  if (b != 0) q = a / b;           // the division stays behind its guard
  if (b != 0) q += a / b;
  return q;
}

int redefined(int a, int b, int c) {
  int t = a + b;
  if (c) a = c;                    // a changes on one path
  return t + (a + b);
}

int main(void) {
  printf("%d %d\n", partial(3, 4, 0), partial(3, 4, 1));
  printf("%d %d\n", full(1, 2, 3), full(1, 2, 1));
  printf("%d %d %d\n", killed_on_one_path(2, 0), killed_on_one_path(2, 1), killed_on_one_path(2, 9));
  printf("%d %d\n", post_increments(5), post_increments(20));
  printf("%d %d %d\n", global_post(6, 3), global_post(9, 4), global_post(0, 1));
  printf("%d %d\n", in_loop(9, 4, 10), in_loop(-3, 7, 7));
  printf("%d %d %d\n", guarded(17, 5), guarded(17, 0), guarded(-40, 3));
  printf("%d %d\n", redefined(1, 2, 0), redefined(1, 2, 5));
  return 0;
}
