/* A routine whose frame holds a 5 MB local array runs on the 8 MB stack of
   the tests (each frame reserves its locals once), and the array and the
   locals beside it keep their own places. */
#include <stdio.h>
#include <string.h>

static unsigned sum_big(int seed) {
  unsigned char big[5 * 1024 * 1024];
  int before = seed * 3, after = seed * 5;
  memset(big, 0, sizeof big);
  for (unsigned i = 0; i < sizeof big; i += 4096) big[i] = (unsigned char)(i >> 12) + (unsigned char)seed;
  big[sizeof big - 1] = 0x5a;
  unsigned s = 0;
  for (unsigned i = 0; i < sizeof big; i += 4096) s += big[i];
  return s + big[sizeof big - 1] + (unsigned)before + (unsigned)after;
}

static int small_frames(int n) {
  char a[1000], b[1000];
  a[0] = (char)n;
  b[999] = (char)(n + 1);
  return n ? a[0] + b[999] + small_frames(n - 1) : 0;
}

int main(void) {
  printf("%u\n", sum_big(7));
  printf("%d\n", small_frames(100));
  return 0;
}
