/* Small routines whose calls an inliner may replace by their bodies:
   returns in the middle, loops, labels and gotos, static locals, arrays and
   structures among the locals, pointer arguments written through, results
   converted to the caller's type, void routines, nested calls as arguments
   and callees that call other small routines. Compiled with inlining on,
   the output stays that of the calls. */
#include "kout.h"

struct pt { int x, y; };

static inline int clamp(int v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

int sum_digits(unsigned v) {
  int s = 0;
  while (v) {
    s += v % 10;
    v /= 10;
  }
  return s;
}

int find(const int *a, int n, int key) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] == key) goto found;
  return -1;
found:
  return i;
}

int counter(void) {
  static int calls;
  return ++calls;
}

void swap(int *a, int *b) {
  int t = *a;
  *a = *b;
  *b = t;
}

void bump(int *p) {
  if (!p) return;
  *p += 1;
}

int dist2(struct pt a, struct pt b) {
  int dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

int local_array(int k) {
  int t[4];
  int i;
  for (i = 0; i < 4; i++) t[i] = k * i;
  return t[k & 3] + t[3];
}

short narrow(int v) { return v * 1000; }

double mean(int a, int b) { return (a + b) / 2.0; }

int twice(int v) { return clamp(v * 2, -100, 100); }

unsigned char low(unsigned v) { return v; }

int addr_of_local(int v) {
  int x = v;
  int *p = &x;
  *p += 7;
  return x;
}

int main(void) {
  int a[6] = {4, 8, 15, 16, 23, 42};
  int x = 3, y = 9, i, acc = 0;
  struct pt p = {1, 2}, q = {4, 6};
  out_kv("clamp", clamp(150, 0, 100) + clamp(-5, 0, 100) + clamp(7, 0, 100));
  out_kv("digits", sum_digits(987654321u));
  out_kv("find", find(a, 6, 23));
  out_kv("miss", find(a, 6, 5));
  counter();
  counter();
  out_kv("counter", counter());
  swap(&x, &y);
  out_kv("x", x);
  out_kv("y", y);
  bump(&x);
  bump(0);
  out_kv("bumped", x);
  out_kv("dist2", dist2(p, q));
  out_kv("array", local_array(6));
  out_kv("narrow", narrow(40));
  out_kv("mean", (long long)(mean(3, 4) * 10));
  out_kv("twice", twice(twice(30)));
  out_kv("low", low(0x1234));
  out_kv("addr", addr_of_local(5));
  for (i = 0; i < 10; i++) acc += clamp(i * 7, 10, 40) + sum_digits(i * 13);
  out_kv("acc", acc);
  out_kv("nested", clamp(sum_digits(99), clamp(3, 0, 2), find(a, 6, 42) * 3));
  return 0;
}
