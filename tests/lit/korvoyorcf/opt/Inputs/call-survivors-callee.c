/* The other unit of call-survivors.c: the calls its loops cannot see into. */
#include <stdio.h>
#include <stdlib.h>

int g;
int *kept;

void tick(int i) { g += i; }
void keep(int *p) { kept = p; }
void bump(int v) { *kept += v; }
void bump_array(int *a, int v) { a[0] += v; a[3] -= 1; }
int read_g(void) { return g; }

void check_index(int k) {
  if (k < 0 || k > 7) {
    printf("index %d out of range\n", k);
    fflush(stdout);
    exit(0);
  }
}
