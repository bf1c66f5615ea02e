/* Output for corpus programs without the printf family: putchar only, so
   a program's own arithmetic decides what it prints.  Floating values are
   printed as the hex of their bytes, which must agree exactly (out_d and
   out_f are macros: no floating parameter is needed to print one). */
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

void out_bytes(const void *p, int n) {
  const unsigned char *b = (const unsigned char *)p;
  while (n-- > 0) {
    putchar("0123456789abcdef"[*b >> 4]);
    putchar("0123456789abcdef"[*b & 15]);
    b++;
  }
}

#define out_d(x)                               \
  do {                                         \
    double out_d_value = (x);                  \
    out_bytes(&out_d_value, sizeof(double));   \
  } while (0)

#define out_f(x)                               \
  do {                                         \
    float out_f_value = (x);                   \
    out_bytes(&out_f_value, sizeof(float));    \
  } while (0)

void out_kv(const char *k, long long v) {
  out_s(k);
  putchar(' ');
  out_i(v);
  putchar('\n');
}
