/*
 * Prints loop counters and stepped values as they stand after their loops end.
 */
#include <stdio.h>
int a[300];
/* The last store is at 99, so i leaves the loop as 102. */
__attribute__((noinline)) int last(int *p) { int i; for (i = 3; i < 100; i += 3) p[i] = i; return i; }
__attribute__((noinline)) int lastv(int *p, int s) { int i, j = s; for (i = 0; i < 50; i++) { p[i] = j; j -= 7; } return j + i; }
__attribute__((noinline)) unsigned lastu(unsigned s) { unsigned j = s; for (int i = 0; i < 10; i++) { a[i] = j; j += 0x40000000u; } return j; }
int main(void) { printf("%d %d %u\n", last(a), lastv(a, 5), lastu(3)); return 0; }
