/*
 * Combines or picks a flag, tests it at once, and prints results for inputs that reach the
 * different returns.
 */
#include <stdio.h>
__attribute__((noinline)) int both(int a, int b) { int ok = a > 0 && b > 0; if (ok) return a + b; return 0; }
__attribute__((noinline)) int pick(int x) { int f; if (x < 10) f = 1; else f = 0; if (f) return x * 2; return x - 1; }
/* k is 2 or 0, so case 1 is never taken; sw(8) returns 8 through default. */
__attribute__((noinline)) int sw(int x) { int k = x > 5 ? 2 : 0; switch (k) { case 0: return 7; case 1: return 9; default: return x; } }
int main(void) { printf("%d %d %d %d %d %d %d\n", both(1, 2), both(0, 3), both(4, -1), pick(3), pick(30), sw(3), sw(8)); return 0; }
