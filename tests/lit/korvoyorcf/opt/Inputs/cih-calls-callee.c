/* The other unit of cih-calls.c: the calls its loops cannot see into. */
#include <stdio.h>
#include <stdlib.h>

int g;
int garr[70];
int *kept;

void tick(int i) { g += i; }
void poke(int i) { garr[i + 1] += 100; }
void keep(int *p) { kept = p; }
void bump_kept(int i) { kept[i + 1] += 7; }

void check_index(int k) {
  if (k < 0 || k > 63) {
    printf("index %d out of range\n", k);
    fflush(stdout);
    exit(0);
  }
}
