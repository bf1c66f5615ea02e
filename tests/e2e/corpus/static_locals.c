/*
 * Prints values kept in static locals: a running id and a Fibonacci table in which 0 marks an
 * entry not yet computed.
 */
#include <stdio.h>
static int next_id(void) { static int id = 100; return id++; }
static int fibmemo(int n) {
  static long long memo[60];
  if (n < 2) return n;
  if (!memo[n]) memo[n] = fibmemo(n - 1) + fibmemo(n - 2);
  return (int)memo[n];
}
int main(void) {
  int i;
  for (i = 0; i < 5; ++i) printf("%d ", next_id());
  printf("\n%d %d\n", fibmemo(40), fibmemo(45));
  return 0;
}
