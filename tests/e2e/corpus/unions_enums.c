/*
 * Writes one union member and reads others to expose the stored bits, then prints enumerator
 * values and arithmetic.
 */
#include <stdio.h>
enum color { RED, GREEN = 5, BLUE, ALPHA = -2 };
typedef enum { SMALL = 1, BIG = 1000000 } size_kind;
union word { unsigned int u; int i; unsigned char b[4]; float f; unsigned short h[2]; };
union wide { double d; unsigned long long u; unsigned int w[2]; };
int main(void) {
  union word w;
  union wide x;
  enum color c = BLUE;
  size_kind k = BIG;
  w.u = 0x11223344u;
  /* On a little-endian machine this prints 44 33 22 11 3344 1122. */
  printf("%x %x %x %x %x %x\n", w.b[0], w.b[1], w.b[2], w.b[3], w.h[0], w.h[1]);
  w.f = 1.0f;
  printf("%08x %d\n", w.u, w.i);
  w.i = -1;
  printf("%u\n", w.u);
  x.d = -2.5;
  printf("%016llx %08x %08x\n", x.u, x.w[0], x.w[1]);
  printf("%d %d %d %d %d %u\n", RED, GREEN, c, ALPHA, k, (unsigned)sizeof(enum color));
  /* BLUE follows GREEN, so it is 6, and the sum 7 has no enumerator. */
  c = (enum color)(c + 1);
  printf("%d %d\n", c, c == 7);
  return 0;
}
