/* Compares the value ranges decide: remainders, shifts, truncations, masks,
   products of narrow values, sums that wrap, counters near INT_MAX and
   unsigned loops that wrap, over the edge values of every width. */
#include <stdio.h>
#include <limits.h>
/* Prints one line per entry of vals, holding the results of r1 to r28 for that value. Many of the
   functions compare a derived value with the exact ends of its possible range, so some returns
   can't be reached while the neighbouring ones turn on a single value. Others count the steps of a
   loop that meets, misses or wraps past its end. Main narrows each value to the parameter type and
   swaps out inputs a function can't take. */
#define NI __attribute__((noinline))
/* The remainder takes the sign of x and stays within -9 to 9, so 100 and 101 are never returned. */
NI int r1(int x) { int m = x % 10; if (m < -9) return 100; if (m > 9) return 101; return m < 0 ? 1 : m == 0 ? 2 : 3; }
NI int r2(unsigned x) { unsigned h = x >> 28; if (h > 15) return 7; return h == 15 ? 1 : (h < 8 ? 2 : 3); }
NI int r3(int x) { signed char c = (signed char)x; if (c >= -128 && c < 0) return 1; if (c > 126) return 2; return 3; }
NI int r4(unsigned char c) { int v = c - 128; if (v < -128) return 9; if (v >= 0) return 1; return 2; }
/* Doubling wraps below x exactly when the top bit is set, so negative x returns 1. */
NI int r5(int x) { unsigned u = (unsigned)x * 2u; if (u < (unsigned)x) return 1; return 2; }
NI int r6(int x) { int a = x < 0 ? -x : x; if (a < 0) return 1; return a > 1000 ? 2 : 3; }
/* The limit is 32767 squared. Only -32768, whose square is 1073741824, goes above it and returns
   2. */
NI int r7(short s) { int v = s * s; if (v < 0) return 1; if (v > 1073676289) return 2; return v == 1073676289 ? 3 : 4; }
NI int r8(unsigned short s) { unsigned v = s + 1u; if (v == 0) return 1; if (v > 65535) return 2; return 3; }
NI int r9(int x) { int y = x & 0xff; if (y > 255) return 1; if (y < 0) return 2; return y > 127 ? 3 : 4; }
NI int r10(int x) { int y = x >> 31; if (y == 0) return 1; if (y == -1) return 2; return 3; }
NI int r11(long long x) { int y = (int)x; if (y == x) return 1; return y < 0 ? 2 : 3; }
/* INT_MAX - 7 takes two steps and returns 2001; INT_MAX takes none and returns 0. */
NI int r12(int i) { int c = 0; for (; i < INT_MAX - 5 && c < 20; i++) c++; return c * 1000 + (i == INT_MAX - 5); }
/* Only odd values can meet 3: 0xffffffff wraps to 1, then 3, and returns 2. Even or distant starts
   leave with 41. */
NI unsigned r13(unsigned i) { unsigned c = 0; while (i != 3) { i += 2; c++; if (c > 40) break; } return c; }
NI int r14(int x) { unsigned char k; int c = 0; for (k = (unsigned char)x; k != 0; k++) c++; return c; }
NI int r15(int x) { int y = (x | 1) * 3; if (y == 0) return 1; if (y % 2 == 0) return 2; return 3; }
/* Below 5 the unsigned subtraction wraps to a huge number, so only 5, 6 and 7 return 1. */
NI int r16(unsigned x) { if (x < 10) { if (x - 5 < 3) return 1; return 2; } return 3; }
/* Here the subtraction is signed, so 2 gives -3 and returns 1, unlike in r16. */
NI int r17(int x) { if (x < 10 && x > -1000) { if (x - 5 < 3) return 1; return 2; } return 3; }
NI int r18(int x) { if (x > 100 && x < 200) { unsigned u = x - 150; if (u < 50) return 1; return 2; } return 3; }
NI int r19(int x) { int s = 0, i; for (i = x; i >= 0; i -= 3) s++; return s; }
NI int r20(int x) { int i, s = 0; for (i = 0; i != x; i += 4) { s++; if (s > 100) break; } return s; }
NI int r21(long long x) { long long y = x >> 40; if (y > 8388607) return 1; if (y < -8388608) return 2; return y == 0 ? 3 : 4; }
NI int r22(int x) { unsigned long long v = (unsigned)x; if ((long long)v < 0) return 1; return v > 4294967295ULL ? 2 : 3; }
NI int r23(int x) { long long v = x; v *= 65536; if (v > 140737488355327LL) return 1; return v < -140737488355328LL ? 2 : 3; }
/* Division rounds toward zero and the shift rounds down: -1 gives 0 and -1, hence 4, while -1000
   gives -250 both ways. */
NI int r24(int x) { int q = x / 4; if (q > 536870911) return 1; if (q < -536870912) return 2; return q == x >> 2 ? 3 : 4; }
NI int r25(unsigned char a, unsigned char b) { int d = a - b; if (d > 255 || d < -255) return 1; return d < 0 ? 2 : 3; }
NI int r26(int x) { if ((x & 7) == 7 && (x & 3) != 3) return 1; return (x & 6) == 6 ? 2 : 3; }
NI int r27(int x) { int y = x; if (y < 0) y = 0; if (y > 255) y = 255; return (unsigned char)y == y ? y : -1; }
NI int r28(int x) { return (x >= 0 && x < 16) ? (1 << x) : (x == 31 ? 2 : 3); }
int main(void) {
  /* The entries are 64-bit so that r11 and r21 get the full value; the other functions see the low
     32 bits or fewer. */
  static const long long vals[] = {0, 1, -1, 2, -2, 5, 6, 7, 8, 9, 10, 11, 99, 100, 101, 127, 128, 149, 150, 151, 199, 200, 255, 256, 257,
    -127, -128, -129, 32767, 32768, -32768, -32769, 65535, 65536, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, INT_MAX - 7, INT_MAX - 6,
    0x7fffffffLL + 1, -0x80000000LL - 1, 0x123456789aLL, -0x123456789aLL, 0x7fffffffffffffffLL, -0x7fffffffffffffffLL - 1, 1000, -1000, 1001};
  unsigned i;
  for (i = 0; i < sizeof vals / sizeof vals[0]; i++) {
    long long v = vals[i]; int x = (int)v;
    printf("%lld: %d %d %d %d %d %d %d %d %d %d %d %d %u %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", v,
      r1(x), r2((unsigned)x), r3(x), r4((unsigned char)x), r5(x), r6(x == INT_MIN ? 0 : x), r7((short)x), r8((unsigned short)x), r9(x),
      r10(x), r11(v), r12(x), r13((unsigned)x), r14(x), r15(x), r16((unsigned)x), r17(x), r18(x), r19(x > 100000 || x < -100000 ? 5 : x),
      r20(x), r21(v), r22(x), r23(x), r24(x), r25((unsigned char)x, (unsigned char)(x >> 8)), r26(x), r27(x), r28(x));
  }
  return 0;
}
