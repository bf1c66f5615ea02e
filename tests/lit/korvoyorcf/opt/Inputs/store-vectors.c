/* Stores in a loop and what they may change.  A store to a formal that
   arrives in memory, or to an element of a local array nothing hands out,
   changes only that object: the other formal in memory (x) is loaded once,
   before the loop.  A volatile local is written and read on every pass, and
   a store through a pointer (here to g) may change any object the
   routine's loads read, so g and x are loaded again after it. */
#include <stdio.h>
// UNIT: store-vectors-callee.c

extern int g;
void tick(int i); /* g += i */

double formal_stored(double x, int a, int b, int c, int d, int e, int f, int h, int ninth, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) {
    tick(i);
    ninth += 2;
    s += x * 3.0 + ninth;
  }
  return s + ninth;
}

double local_stored(double x, int a, int b, int c, int d, int e, int f, int h, int ninth, int n) {
  int buf[4] = {1, 2, 3, 4};
  double s = 0;
  for (int i = 0; i < n; ++i) {
    buf[i & 3] += i;
    s += x * 2.0 + ninth + buf[(i + 1) & 3];
  }
  return s + buf[0] + buf[3];
}

double volatile_stored(double x, int a, int b, int c, int d, int e, int f, int h, int ninth, int n) {
  volatile int v = 0;
  double s = 0;
  for (int i = 0; i < n; ++i) {
    v = i + ninth;
    s += x * 5.0 + v;
  }
  return s;
}

double pointer_stored(double x, int a, int b, int c, int d, int e, int f, int h, int *p, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) {
    *p = i;
    s += x * 7.0 + g;
  }
  return s;
}

int main(void) {
  g = 1;
  printf("formal_stored %.3f g %d\n", formal_stored(1.5, 0, 0, 0, 0, 0, 0, 0, 4, 6), g);
  printf("local_stored %.3f\n", local_stored(0.25, 0, 0, 0, 0, 0, 0, 0, 3, 9));
  printf("volatile_stored %.3f\n", volatile_stored(2.0, 0, 0, 0, 0, 0, 0, 0, 10, 5));
  printf("pointer_stored %.3f g %d\n", pointer_stored(0.5, 0, 0, 0, 0, 0, 0, 0, &g, 7), g);
  return 0;
}
