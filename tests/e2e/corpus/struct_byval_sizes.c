/* Structures of 1 to 33 bytes returned and passed by value; float/double member mixes. */
#include <stdio.h>
#include <string.h>
/* For each size n, mk fills byte i with s + 7 * i modulo 256, and sum folds the bytes into t,
   starting from k. Since k follows the structure in the argument list, a misplaced argument
   changes the result as a damaged byte does. */
#define MK(n) struct R##n { unsigned char b[n]; }; \
  static struct R##n mk##n(int s) { struct R##n r; for (int i = 0; i < n; i++) r.b[i] = (unsigned char)(s + i * 7); return r; } \
  static unsigned sum##n(struct R##n r, int k) { unsigned t = k; for (int i = 0; i < n; i++) t = t * 31 + r.b[i]; return t; }
MK(1) MK(2) MK(3) MK(4) MK(5) MK(6) MK(7) MK(8) MK(9) MK(12) MK(15) MK(16) MK(17) MK(31) MK(33)
struct FI { float f; int i; }; struct DF { double d; float f; }; struct FF { float a, b, c; }; struct DD { double a, b; };
static struct FI fi(float f, int i) { struct FI r = {f * 2, i + 1}; return r; }
/* Works on its own copy: {1.25, 2.5} gives d = 3.75, and f then takes the updated d. */
static struct DF df(struct DF x) { x.d += x.f; x.f = (float)x.d; return x; }
static struct FF ff(struct FF a, struct FF b) { struct FF r = {a.a + b.c, a.b * b.b, a.c - b.a}; return r; }
/* Mixes scalars between two structures: here x + y.a + w.b = 0.5 + 1 + 5 = 6.5 and y.b * z - w.a =
   6 - 4 = 2. */
static struct DD dd(double x, struct DD y, int z, struct DD w) { struct DD r = {x + y.a + w.b, y.b * z - w.a}; return r; }
int main(void) {
  unsigned t = 0;
  t += sum1(mk1(1), 1); t += sum2(mk2(2), 2); t += sum3(mk3(3), 3); t += sum4(mk4(4), 4);
  t += sum5(mk5(5), 5); t += sum6(mk6(6), 6); t += sum7(mk7(7), 7); t += sum8(mk8(8), 8);
  t += sum9(mk9(9), 9); t += sum12(mk12(12), 12); t += sum15(mk15(15), 15); t += sum16(mk16(16), 16);
  t += sum17(mk17(17), 17); t += sum31(mk31(31), 31); t += sum33(mk33(33), 33);
  printf("%u\n", t);
  /* The inner calls supply arguments of the outer ones, so structures of different sizes are in
     use within one expression. */
  printf("%u %u %u\n", sum3(mk3(200), sum5(mk5(100), 1)), sum7(mk7(sum6(mk6(1), 2) & 255), 3), sum9(mk9(9), sum17(mk17(3), 4)));
  struct FI a = fi(1.5f, 3); struct DF b = df((struct DF){1.25, 2.5f});
  struct FF c = ff((struct FF){1, 2, 3}, (struct FF){4, 5, 6}); struct DD d = dd(0.5, (struct DD){1, 2}, 3, (struct DD){4, 5});
  printf("%g %d %g %g %g %g %g %g %g\n", a.f, a.i, b.d, b.f, c.a, c.b, c.c, d.a, d.b);
  /* arr[3].b[2] is 30 + 2 * 7 = 44; sizeof arr is 12 when the 3-byte elements are packed without
     padding. */
  struct R3 arr[4]; for (int i = 0; i < 4; i++) arr[i] = mk3(i * 10);
  printf("%d %d %d\n", arr[3].b[2], arr[1].b[0], (int)sizeof arr);
  return 0;
}
