/* Calls of routines declared "pure" (they read memory but write none)
   and "const" between reads and writes of globals, through pointers and in
   loops.  A pure routine sees every store the caller made before the call,
   so a global the caller changes between calls is read anew; a global the
   caller only reads may stay in a register across the call. */
#include <stdio.h>
// UNIT: pure-calls-callee.c

int g = 4;
int tab[8] = {1, 2, 3, 4, 5, 6, 7, 8};
int peek(int k) __attribute__((pure));            /* g + k */
int peek_at(const int *p, int k) __attribute__((pure)); /* *p + k */
int sum_tab(int n) __attribute__((pure));         /* tab[0] + ... + tab[n-1] */
int square(int k) __attribute__((const));
/* Declared const, yet it writes through the pointer it is given: the
   object handed over may change. */
int set_through(int *p, int v) __attribute__((const));

/* The caller changes g between the calls: each call sees the new value. */
int changes_between(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    g = i * 3;
    s += peek(i);
  }
  return s;
}

/* g is only read: its value before the call is its value after it. */
int reads_around(int k) {
  int a = g;
  int r = peek(k);
  return a * 100 + g * 10 + r;
}

/* An invariant load in a loop with a pure call. */
int invariant_loop(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += peek(i) + g;
  return s;
}

/* Stores to the table through a pointer and by index between calls. */
int through_pointers(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    p[i & 7] += i;
    s += sum_tab(8) + peek_at(&p[i & 7], i);
  }
  return s;
}

/* A local handed over by address is read by the call. */
int local_by_address(int v) {
  int x = v;
  int r = peek_at(&x, 1);
  x = v * 2;
  r += peek_at(&x, 1);
  return r + x;
}

/* A const routine given an address may change the object it names. */
int const_writes(int v) {
  int a = g;
  int r = set_through(&g, v);
  return a * 1000 + g * 10 + r + square(a);
}

/* A pure call whose result is unused is still made (nothing is lost)
   and the store before it stays before it. */
int unused_result(int v) {
  g = v;
  peek(v);
  g = v + 1;
  return peek(0);
}

int main(void) {
  printf("changes_between %d g %d\n", changes_between(6), g);
  g = 7;
  printf("reads_around %d\n", reads_around(2));
  printf("invariant_loop %d\n", invariant_loop(5));
  printf("through_pointers %d\n", through_pointers(tab, 11));
  printf("tab %d %d %d %d\n", tab[0], tab[3], tab[5], tab[7]);
  printf("local_by_address %d\n", local_by_address(9));
  printf("const_writes %d g %d\n", const_writes(21), g);
  printf("unused_result %d g %d\n", unused_result(30), g);
  return 0;
}
