// placement new of arrays: the standard placement form constructs the
// elements where it is told, with no cookie (also for elements with a
// destructor), another operator new[] gets the placement arguments
#include <stdio.h>
#include <stddef.h>
#include <stdlib.h>
void *operator new[](size_t, void *p) { return p; }
void *operator new[](size_t n, int tag) {
  printf("tagged %d\n", tag);
  return malloc(n);
}
struct E {
  int v;
  E() : v(7) { printf("E()\n"); }
};
struct F {
  int v;
  F() : v(8) {}
  ~F() { printf("~F %d\n", v); }
};
static double buffer[16];
int main() {
  E *e = new (buffer) E[3];
  printf("%d %d same %d\n", e[0].v, e[2].v, (void *)e == (void *)buffer);
  int *ints = new (buffer + 4) int[4];
  ints[3] = 5;
  printf("%d\n", ((int *)(buffer + 4))[3]);
  F *f = new (buffer + 8) F[2];
  printf("%d same %d\n", f[1].v, (void *)f == (void *)(buffer + 8));
  int *tagged = new (5) int[2];
  tagged[1] = 4;
  printf("%d\n", tagged[1]);
  free(tagged);
  return 0;
}
