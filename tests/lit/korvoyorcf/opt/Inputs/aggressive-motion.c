/* Loads in blocks a loop does not run on every iteration: those of a
   named object may move to the pre-header (-tt10,8); one through a pointer
   the loop tests, and one of a weak symbol the loop tests, may not. */
#include <stdio.h>

int g = 5;
int arr[16];
extern int w __attribute__((weak));

int cond_load(int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (arr[i] & 1) s += g * 3;
  return s;
}

int cond_ptr(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (p) s += *p;
  return s;
}

int cond_weak(int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (&w) s += w;
  return s;
}

/* A copy of the loaded value is read after the loop. */
int read_after(int n) {
  int s = 0, last = 0;
  for (int i = 0; i < n; i++)
    if (arr[i] > 20) {
      last = g;
      s += last;
    }
  return s + last;
}

int main(void) {
  for (int i = 0; i < 16; i++) arr[i] = i * 2 + (i & 1);
  printf("%d %d %d %d\n", cond_load(16), cond_ptr(0, 10), cond_weak(10), read_after(16));
  g = 9;
  printf("%d %d %d\n", cond_load(7), cond_ptr(&g, 4), read_after(12));
  return 0;
}
