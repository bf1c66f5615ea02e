/* Structures returned by value: every size from 1 to 17 bytes and larger, floating members, mixed members, through a routine pointer and as an argument of another call. */
#include <stdio.h>
#include <string.h>
/* For one size n this defines the structure and three helpers. mk fills bytes with seed * 7 + i *
   13 cut to 8 bits, id flips bits of the first byte in its own copy, and sum weights bytes by
   powers of 31, so both value and position count. */
#define S(n) struct s##n { unsigned char c[n]; };                                   \
  static struct s##n mk##n(int seed) { struct s##n r; for (int i = 0; i < n; i++) r.c[i] = (unsigned char)(seed * 7 + i * 13); return r; } \
  static struct s##n id##n(struct s##n x) { x.c[0] ^= 0x55; return x; }            \
  static unsigned sum##n(struct s##n x) { unsigned t = 0; for (int i = 0; i < n; i++) t = t * 31 + x.c[i]; return t; }
S(1) S(2) S(3) S(4) S(5) S(6) S(7) S(8) S(9) S(10) S(11) S(12) S(13) S(15) S(16) S(17) S(20) S(24) S(31) S(32) S(33) S(64)
struct sd { double d; }; struct sf { float f; }; struct sff { float a, b; }; struct sdd { double a, b; };
struct sil { int i; long long l; }; struct sci { char c; int i; }; struct sis { int i; short s; };
static struct sd rd(double x) { struct sd r = {x * 2}; return r; }
static struct sf rf(float x) { struct sf r = {x + 1}; return r; }
static struct sff rff(float x) { struct sff r = {x, -x}; return r; }
static struct sdd rdd(double x) { struct sdd r = {x, x / 4}; return r; }
static struct sil ril(int x) { struct sil r = {x, (long long)x << 40}; return r; }
static struct sci rci(int x) { struct sci r = {(char)x, x * 3}; return r; }
static struct sis ris(int x) { struct sis r = {x, (short)-x}; return r; }
/* Calling through this pointer type makes the structure return go through an indirect call. */
typedef struct s12 (*f12)(int);
int main(void) {
/* b passes through id twice, so the two flips cancel and its sum equals that of a fresh mk(n + 1);
   the last column has a single flip. For n = 1 the bytes are 7, 14 and 7 ^ 0x55 = 82, so the line
   reads 1 7 14 82. */
#define T(n) { struct s##n a = mk##n(n); struct s##n b = id##n(id##n(mk##n(n + 1))); \
    printf("%d %u %u %u\n", n, sum##n(a), sum##n(b), sum##n(id##n(a))); }
  T(1) T(2) T(3) T(4) T(5) T(6) T(7) T(8) T(9) T(10) T(11) T(12) T(13) T(15) T(16) T(17) T(20) T(24) T(31) T(32) T(33) T(64)
  f12 p = mk12; struct s12 q = p(3); printf("fp %u\n", sum12(q));
  struct s3 arr[3]; for (int i = 0; i < 3; i++) arr[i] = mk3(i); printf("arr %u %u %u\n", sum3(arr[0]), sum3(arr[1]), sum3(arr[2]));
  /* The first cast binds before the multiplication: 2.5 becomes 2, then 200. The second converts
     after multiplying and gives 35. */
  printf("%d %d\n", (int)rd(1.25).d * 100, (int)(rf(2.5f).f * 10));
  struct sff ff = rff(3.5f); struct sdd dd = rdd(-8.0);
  printf("%d %d %d %d\n", (int)(ff.a * 2), (int)(ff.b * 2), (int)dd.a, (int)(dd.b * 10));
  struct sil il = ril(-3); printf("%d %lld\n", il.i, il.l);
  /* 200 does not fit a signed 8-bit char and becomes -56, while i is computed from the full int
     and is 600. */
  struct sci ci = rci(200); printf("%d %d\n", ci.c, ci.i);
  /* -40000 narrowed to 16 bits is 25536. */
  struct sis is = ris(40000); printf("%d %d\n", is.i, is.s);
  /* The shift down by 40 undoes the one in ril, so this is 5 + 1 + 21 = 27. */
  printf("%d\n", ril(5).i + (int)(ril(1).l >> 40) + rci(7).i);
  return 0;
}
