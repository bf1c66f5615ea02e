/*
 * Prints Fibonacci numbers, factorials, Ackermann values and parities, computed by functions that
 * call themselves or, for even and odd, each other.
 */
#include <stdio.h>
static int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
static unsigned long long fact(int n) { return n <= 1 ? 1ULL : n * fact(n - 1); }
static int ackermann(int m, int n) {
  if (m == 0) return n + 1;
  if (n == 0) return ackermann(m - 1, 1);
  return ackermann(m - 1, ackermann(m, n - 1));
}
static int even(int n);
static int odd(int n) { return n == 0 ? 0 : even(n - 1); }
static int even(int n) { return n == 0 ? 1 : odd(n - 1); }
int main(void) {
  int i;
  for (i = 0; i < 25; ++i) printf("fib(%d)=%d\n", i, fib(i));
  /* Stops at 20!, the last factorial that fits 64 bits. */
  for (i = 0; i < 21; ++i) printf("%d!=%llu\n", i, fact(i));
  printf("ack(2,3)=%d ack(3,3)=%d\n", ackermann(2, 3), ackermann(3, 3));
  /* 101 steps down end in odd(0), giving 0 and 1. */
  printf("even(101)=%d odd(101)=%d\n", even(101), odd(101));
  return 0;
}
