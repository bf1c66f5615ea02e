/*
 * Runs a goto loop and a bit-shifting while loop, each also with input that gives zero trips, and
 * prints their results.
 */
#include <stdio.h>
__attribute__((noinline)) int f(int *a, int n) { int i = 0, s = 0; top: if (i >= n) goto out; s += a[i]; if (s > 100) s -= 7; i++; goto top; out: return s; }
__attribute__((noinline)) int g(unsigned x) { int c = 0; while (x != 0) { if (x & 1) c += 3; x >>= 1; } return c; }
int main(void) { int a[20]; for (int i = 0; i < 20; i++) a[i] = i * 9; printf("%d %d %d %d\n", f(a, 20), f(a, 0), g(0xf0f0u), g(0)); return 0; }
