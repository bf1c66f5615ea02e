/* Static initializers (flexible array member, designators, address constants), integer promotions in compound assignment, NaN and -0.0 compares, the comma and conditional operators, structure copies. */
#include <stdio.h>
#include <string.h>
/* The flexible member adds no elements to sizeof, so the size printed is that of n alone. */
struct flex { int n; short v[]; };
static struct flex fl = {3, {1, 2, 3}};
struct in { int a; char b[3]; };
struct out { char c; struct in i[2]; long long l; };
static struct out go = {.i[1] = {.b = "xy", .a = 7}, .c = 'q', .l = -1};
/* A value without a designator follows the last one placed, so the 1 goes to arr[8]. */
static int arr[10] = {[2] = 5, [7] = 9, 1};
static const char *strs[] = {"one", "two", "three", 0};
static int *pa = &arr[3];
static char *pc = (char *)&go + 4;
static long adr = (long)&arr[2] - (long)&arr[0];
static inline int sq(int x) { return x * x; }
int main(void) {
  printf("%d %d %d %d\n", fl.n, fl.v[0], fl.v[2], (int)sizeof(struct flex));
  printf("%c %d %s %lld %d\n", go.c, go.i[1].a, go.i[1].b, go.l, go.i[0].a);
  for (int i = 0; i < 10; i++) printf("%d ", arr[i]); printf("\n");
  for (const char **s = strs; *s; s++) printf("%s ", *s); printf("\n");
  printf("%d %d %ld\n", *pa, pc == (char *)&go.i[0], adr);
  unsigned short us = 65535; int r = us * us; printf("%d\n", r);
  unsigned char uc = 200; unsigned r2 = uc << 24; printf("%u\n", r2);
  char c = 10; c *= 1.5; printf("%d\n", c);
  /* The sum 550 is formed in int and stored modulo 256, giving 38. */
  unsigned char u8 = 250; u8 += 300; printf("%d\n", u8);
  short s = -1000; s >>= 3; printf("%d\n", s);
  /* The -7 becomes 2^64 - 7, larger than the dividend, so the value stays the same. */
  unsigned long long ull = 1000000000000ULL; ull %= -7; printf("%llu\n", ull);
  /* The unsigned divisor makes k unsigned as well: 4294967289 / 2 = 2147483644, not -3. */
  int k = -7; k /= 2u; printf("%d\n", k);
  /* A NaN is unequal even to itself and fails every ordered comparison, so this prints 0 1 0 1. */
  double z = 0.0, nan = z / z; printf("%d %d %d %d\n", nan == nan, nan != nan, nan < 1, !(nan >= 1));
  double nz = -0.0; printf("%d %d\n", nz == 0.0, 1 / nz < 0);
  float f = 300.7f; unsigned char fc = (unsigned char)(int)f; printf("%d\n", fc);
  /* The comma finishes the increment before x * 2 is read, so x is 6 and y is 12. */
  int x = 5; int y = (x > 3 ? x++ : x--, x * 2); printf("%d %d\n", x, y);
  /* The unused 1u still makes the result unsigned, so -1 turns into 4294967295 before it is
     widened. */
  long long m = x > 2 ? -1 : 1u; printf("%lld\n", m);
  int *p = arr + 9; printf("%d %d\n", (int)(p - arr), p[-2]);
  printf("%d\n", sq(sq(3)));
  /* Assigning the structure copies its arrays too, so go keeps "xy". */
  struct out copy = go; copy.i[1].b[0] = 'X'; printf("%s %s\n", copy.i[1].b, go.i[1].b);
  struct in ia[3] = {{1, "a"}, {2, "b"}, {3, "c"}}; ia[0] = ia[2]; printf("%d %s\n", ia[0].a, ia[0].b);
  char buf[20]; memcpy(buf, "abcdefghij", 11); int idx = 3; buf[idx] = buf[idx + 1]; idx++; printf("%s\n", buf);
  return 0;
}
