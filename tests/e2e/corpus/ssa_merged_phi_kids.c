/*
 * Applies one kind of operation to different operands in each branch, then uses the joined result.
 */
#include <stdio.h>
__attribute__((noinline)) int f(int c, int x, int y) { int r; if (c) r = x + 1; else r = y + 1; return r * 3; }
__attribute__((noinline)) int g(int c, int x, int y, int z) { int r; if (c > 2) r = (x ^ z); else if (c < -2) r = (y ^ z); else r = (z ^ z); return r; }
/* 0x20000000 << 3 wraps to 0 in unsigned arithmetic, so h(0, ...) returns 1. */
__attribute__((noinline)) unsigned h(int c, unsigned x, unsigned y) { unsigned r; if (c) r = x << 3; else r = y << 3; return r + 1; }
int main(void) { printf("%d %d %d %d %d %u %u\n", f(1, 5, 9), f(0, 5, 9), g(3, 1, 2, 4), g(-3, 1, 2, 4), g(0, 1, 2, 4), h(1, 7u, 0x20000000u), h(0, 7u, 0x20000000u)); return 0; }
