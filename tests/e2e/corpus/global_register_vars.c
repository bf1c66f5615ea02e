/* Global register variables: values kept in r14, r15 and r28 for the
   whole program. Every routine of the unit leaves them to the program:
   callees change them, callers see the change, a value read before a call
   is the old one after it, and a routine that saves the registers around
   r28 for itself leaves r28 alone; asm statements read and write them as
   operands. */
#include <stdio.h>

register int depth __asm__("r14");
register unsigned char *cursor __asm__("r15");
register int mid __asm__("r28");

static unsigned char buffer[64];

__attribute__((noinline)) static void put(unsigned char c) { *cursor++ = c; }

__attribute__((noinline)) static int nest(int n) {
  int before = depth;
  depth++;
  if (n > 0) nest(n - 1);
  put((unsigned char)('a' + depth % 26));
  int seen = depth;
  depth = before;
  return seen - before;
}

__attribute__((noinline)) static long sum_with_pressure(int k) {
  /* Enough live values that an allocator short of registers would want
     r14 and r15 if it could. */
  long a = k, b = k * 2, c = k * 3, d = k * 5, e = k * 7, f = k * 11, g = k * 13, h = k * 17;
  long i = k * 19, j = k * 23, l = k * 29, m = k * 31, n = k * 37, o = k * 41, p = k * 43, q = k * 47;
  long r = k * 53, s = k * 59, t = k * 61, u = k * 67;
  depth += (int)(a + u);
  mid += k;
  put((unsigned char)('0' + k));
  return a + b + c + d + e + f + g + h + i + j + l + m + n + o + p + q + r + s + t + u + depth;
}

int main(void) {
  depth = 0;
  cursor = buffer;
  int saved = depth;
  int seen = nest(5);
  printf("nest %d depth %d\n", seen, depth);
  printf("saved %d\n", saved);
  depth = 100;
  mid = 40;
  for (int k = 1; k <= 3; k++) {
    long v = sum_with_pressure(k);
    printf("pressure %ld depth %d mid %d\n", v, depth, mid);
  }
  depth -= 7;
  depth *= 3;
  printf("compound %d\n", depth);
  /* As asm operands: read, written, and both. */
  __asm__("addi %0,%1,5" : "=r"(depth) : "r"(depth));
  __asm__("addi %0,%0,1" : "+r"(depth));
  int copy;
  __asm__("mr %0,%1" : "=r"(copy) : "r"(depth));
  printf("asm %d %d\n", depth, copy);
  *cursor = 0;
  printf("written %d: %s\n", (int)(cursor - buffer), (char *)buffer);
  short narrow = (short)depth;
  depth = -depth;
  printf("negated %d narrow %d unsigned %u\n", depth, narrow, (unsigned)depth);
  return depth < 0 ? 0 : 1;
}
