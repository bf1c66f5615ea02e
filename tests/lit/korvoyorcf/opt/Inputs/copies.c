// Copies across blocks, copies of copies, repeated stores, stores through
// pointers and unions, volatile objects and calls between a copy and its
// use: the program's output must not change when copies propagate.
#include <stdio.h>

int g, h;
volatile int vg;
union U { int i; float f; unsigned char b[4]; };

__attribute__((noinline)) int bump(void) { return ++g; }
__attribute__((noinline)) void set_h(int v) { h = v; }

int chain(int a, int n) {
  int x = a, y, z = 0;
  y = x;            // y <- x
  z = y;            // z <- y becomes z <- x
  if (n > 3) z = z + 1;
  else x = x * 3;   // x changes on one path only
  y = z;
  return x + y + z;
}

int loop_copies(int n) {
  int s = 0, t = 0, u;
  for (int i = 0; i < n; i++) {
    u = s;          // copy used in the next iteration after s changes
    s = t + i;
    t = u;
  }
  return s * 7 + t;
}

int stores(int *p, int *q, int v) {
  *p = v;
  *q = v + 1;       // may change *p
  *p = v;           // must stay: q may point at p
  g = v;
  bump();           // changes g
  g = v;            // must stay
  int r = g;
  set_h(r);
  return *p + *q + r + h;
}

int unions(int v) {
  union U u;
  u.i = v;
  u.b[0] = 0x40;    // changes part of u.i
  int a = u.i;
  u.i = a;
  return a + u.b[1];
}

int volatiles(int v) {
  vg = v;
  vg = v;           // both stores happen
  int a = vg, b = vg;
  return a + b;
}

int swap_back(int a, int b) {
  int x = a, y = b, t;
  for (int i = 0; i < b % 5; i++) {
    t = x;
    x = y;
    y = t;
    t = y;         // repeat of a copy whose source changed
  }
  return x * 100 + y + t * 0;
}

int again(int *w, int v, int c) {
  *w = v;
  *w = v;           // repeats the store just made
  if (c) v = v + c;
  else c = 4;
  *w = v;           // v changed on one path: stays
  c = c * 2;
  *w = v;           // repeats the one before on every path
  return *w + c;
}

// Each post-increment reloads the pointer its store changed; the copy of
// the old value between the store and the reload names the load's TN.
char bytes[8], *cursor = bytes;
int post_increments(void) {
  char *a = cursor++;
  char *b = cursor++;
  char *c = cursor++;
  *a = 1, *b = 2, *c = 3;
  return (int)(cursor - bytes) * 100 + bytes[0] * 10 + bytes[2];
}

int main(void) {
  int a = 5, b = 9;
  printf("%d %d\n", chain(4, 2), chain(4, 7));
  printf("%d %d\n", loop_copies(0), loop_copies(9));
  printf("%d %d\n", stores(&a, &b, 3), stores(&a, &a, 3));
  printf("%d %d\n", unions(0x01020304), volatiles(6));
  printf("%d %d %d\n", swap_back(1, 2), swap_back(1, 3), g);
  printf("%d %d\n", again(&a, 3, 0), again(&b, 3, 5));
  printf("%d\n", post_increments());
  return 0;
}
