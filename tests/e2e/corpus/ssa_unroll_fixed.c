/*
 * Folds the first elements of a global array with constant trip counts; fill must run first, or
 * both results are 0.
 */
#include <stdio.h>
int a[64];
__attribute__((noinline)) int s8(void) { int s = 0; for (int i = 0; i < 8; i++) s += a[i]; return s; }
__attribute__((noinline)) void fill(void) { for (int i = 0; i < 64; i++) a[i] = i * 5 - 3; }
__attribute__((noinline)) int s12(void) { int s = 0; for (int i = 0; i < 12; i++) s ^= a[i] << (i & 3); return s; }
int main(void) { fill(); printf("%d %d\n", s8(), s12()); return 0; }
