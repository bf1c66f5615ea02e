/* Bit-fields: signed and unsigned fields of every width in int and long long containers, compound assignment, increments and shifts on fields, fields in unions, values wrapping at their width, fields as switch selectors and array indices. */
#include <stdio.h>
struct S { signed int a : 3; unsigned int b : 5; signed int c : 12; unsigned int d : 1; signed int e : 11; };
struct L { unsigned long long x : 40; signed long long y : 23; unsigned long long z : 1; };
struct M { unsigned char p : 4, q : 4; signed char r : 7; unsigned short s : 9; };
union UB { struct { unsigned hi : 16, lo : 16; } h; unsigned w; };
int main(void) {
  struct S s = {0};
  struct L l = {0};
  struct M m = {0};
  unsigned long long h = 0;
  for (int i = 0; i < 70; i++) {
    s.a += 3; s.b -= 7; s.c = s.c * 3 + i; s.d ^= 1; s.e -= 100;
    l.x = l.x * 5 + 0x123456789ULL; l.y -= 77777; l.z = !l.z;
    m.p++; m.q += m.p; m.r -= 9; m.s <<= 1; m.s |= i & 1;
    h = h * 31 + (unsigned)s.a + s.b * 3u + (unsigned)s.c * 5u + s.d + (unsigned)s.e;
    h = h * 31 + l.x + (unsigned long long)l.y + l.z + m.p + m.q + (unsigned)m.r + m.s;
  }
  printf("%llu\n", h);
  printf("%d %u %d %u %d | %llu %lld %u | %u %u %d %u\n", s.a, s.b, s.c, s.d, s.e, (unsigned long long)l.x, (long long)l.y, (unsigned)l.z, m.p, m.q, m.r, m.s);
  int post = s.a++, pre = ++s.b;
  printf("%d %d %d %u\n", post, pre, s.a, s.b);
  s.c = -2048; s.c--; s.e = 1023; s.e++;
  printf("%d %d\n", s.c, s.e);
  s.c = 100; s.c >>= 2; s.c <<= 5; s.c /= 3; s.c %= 77;
  printf("%d\n", s.c);
  l.y = -1; l.y >>= 3; l.x = 0xffffffffffULL; l.x += 2;
  printf("%lld %llu\n", (long long)l.y, (unsigned long long)l.x);
  int tbl[32];
  for (int i = 0; i < 32; i++) tbl[i] = i * i;
  s.b = 29;
  printf("%d\n", tbl[s.b]);
  switch (s.a) { case -4: puts("m4"); break; case -3: puts("m3"); break; case 3: puts("p3"); break; default: printf("other %d\n", s.a); }
  union UB u; u.w = 0x12345678;
  printf("%x %x\n", u.h.hi, u.h.lo);
  u.h.lo += 0xffff;
  printf("%08x\n", u.w);
  return 0;
}
