// Loop-invariant computations and loads, and the ones that only look
// invariant: a load whose object the loop stores through a pointer or a
// union member, a load after a call, a volatile load, a division that may
// trap on a path the loop does not take. Output must match the reference
// whatever moves out of the loops.
#include <stdio.h>

int g = 3, h = 4, arr[16];
volatile int vol = 2;
union U { int i; short s[2]; } un;

__attribute__((noinline)) void touch(void) { g++; }

int invariant_mul(int a, int b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) s += a * b + j;   // a * b leaves both loops
  return s;
}

int invariant_load(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += g * 2 + i;     // g is not changed in the loop
  return s;
}

int stored_through(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += g;                                         // p may point at g
    *p = s;
  }
  return s;
}

int via_union(int n) {
  int s = 0;
  un.i = 0x00010002;
  for (int i = 0; i < n; i++) {
    s += un.i;
    un.s[1] = (short)i;                             // changes un.i
  }
  return s;
}

int after_call(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += h + g;
    touch();                                        // changes g
  }
  return s;
}

int volatile_reads(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += vol;
  return s;
}

int guarded_div(int a, int d, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (d != 0 && i > n) s += a / d;                 // never runs; must not trap
    else s += i;
  return s;
}

int nested_rows(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    int base = i * 4;
    for (int j = 0; j < 4; j++) s += arr[base + j] * (h + 1);
  }
  return s;
}

// Constant propagation sets the counter's first value by copies of a
// constant into the TNs computed from it: they stay in the loop.
int counter_reset(int n) {
  unsigned char x = 250;
  int s = 0;
  x++;
  for (x = 27; x != 33; x++) {
    for (int k = 0; k < n; k++) s += g + k;
    s ^= x;
  }
  return s + x;
}

int main(void) {
  for (int i = 0; i < 16; i++) arr[i] = i * i - 5;
  printf("%d %d\n", invariant_mul(3, 5, 4), invariant_mul(7, 2, 0));
  printf("%d %d\n", invariant_load(5), invariant_load(0));
  printf("%d %d\n", stored_through(&g, 4), stored_through(&h, 4));
  printf("%d %d\n", via_union(5), after_call(4));
  printf("%d %d\n", volatile_reads(3), guarded_div(9, 0, 6));
  printf("%d %d\n", nested_rows(4), g);
  printf("%d\n", counter_reset(4));
  return 0;
}
