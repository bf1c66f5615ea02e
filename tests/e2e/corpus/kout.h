/* Output for corpus programs without the printf family: putchar only, so
   a program's own arithmetic decides what it prints.  Floating values are
   printed as their bits, which must agree exactly. */
#include <stdio.h>

void out_s(const char *s) {
  while (*s) putchar(*s++);
}

void out_u(unsigned long long v) {
  char b[24];
  int n = 0;
  do {
    b[n++] = (char)('0' + (int)(v % 10));
    v /= 10;
  } while (v != 0);
  while (n > 0) putchar(b[--n]);
}

void out_i(long long v) {
  if (v < 0) {
    putchar('-');
    out_u(0ULL - (unsigned long long)v);
  } else {
    out_u((unsigned long long)v);
  }
}

void out_x(unsigned long long v) {
  int shift;
  for (shift = 60; shift >= 0; shift -= 4) putchar("0123456789abcdef"[(int)((v >> shift) & 15)]);
}

void out_d(double d) {
  union {
    double d;
    unsigned long long u;
  } c;
  c.d = d;
  out_x(c.u);
}

void out_f(float f) {
  union {
    float f;
    unsigned u;
  } c;
  c.f = f;
  out_x(c.u);
}

void out_kv(const char *k, long long v) {
  out_s(k);
  putchar(' ');
  out_i(v);
  putchar('\n');
}
