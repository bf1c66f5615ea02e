/*
 * Stores values into narrow bit-fields, updates them and prints what is left after each result is
 * cut to its field's width.
 */
#include <stdio.h>
struct flags {
  unsigned a : 1;
  unsigned b : 3;
  int c : 5;
  unsigned d : 7;
  unsigned : 0;
  unsigned e : 16;
  int f : 12;
};
struct plain { int x : 4; int y : 4; };  /* plain int bit fields are unsigned here (-funsigned-bitfields) */
int main(void) {
  struct flags f = {0};
  struct plain p;
  int i;
  f.a = 1; f.b = 5; f.c = -7; f.d = 100; f.e = 65535; f.f = -2048;
  printf("%u %u %d %u %u %d %u\n", f.a, f.b, f.c, f.d, f.e, f.f, (unsigned)sizeof f);
  for (i = 0; i < 20; ++i) {
    /* Three bits hold 0 to 7, so the first pass turns 5 + 3 into 0. */
    f.b += 3;
    f.c -= 5;
    f.d = f.d * 3 + 1;
    printf("%u %d %u; ", f.b, f.c, f.d);
  }
  printf("\n");
  p.x = 7; p.y = 9;
  printf("%d %d\n", p.x, p.y);
  /* The sum is a multiple of 16, so four bits keep 0. */
  p.x = p.x + p.y;
  printf("%d\n", p.x);
  return 0;
}
