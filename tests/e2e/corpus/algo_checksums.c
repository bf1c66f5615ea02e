/* Bit-level algorithms: CRC-32 by table, Adler-32, base64 encoding, FNV-1a
   and a 64-bit xorshift generator. */
#include <string.h>
#include "kout.h"

/* Prints one line of checksums and encodings for each fixed text, then five generator values, so
   any slip in shifts, unsigned wrap or table lookup shows in the output. crc32 reads this table,
   so make_table has to run before it. */
unsigned crc_table[256];

void make_table(void) {
  unsigned n, c;
  int k;
  for (n = 0; n < 256; ++n) {
    c = n;
    /* Bits leave from the low end, so the polynomial is in reflected form. For n = 128, seven
       shifts give 1 and the eighth gives 0xEDB88320. */
    for (k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crc_table[n] = c;
  }
}

unsigned crc32(const unsigned char *p, unsigned long n) {
  unsigned c = 0xFFFFFFFFu;
  while (n--) c = crc_table[(c ^ *p++) & 0xff] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

unsigned adler32(const unsigned char *p, unsigned long n) {
  unsigned a = 1, b = 0;
  while (n--) {
    a = (a + *p++) % 65521;
    /* Reducing at each byte keeps both sums below 65521, so b fits the upper half. For "a", both
       are 98 and the result is 0x00620062. */
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

/* Writes four characters per started group of three plus a terminator: 43 bytes need 61. */
void base64(const unsigned char *in, int n, char *out) {
  static const char tbl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  int i;
  for (i = 0; i + 2 < n; i += 3) {
    unsigned v = (unsigned)in[i] << 16 | (unsigned)in[i + 1] << 8 | in[i + 2];
    *out++ = tbl[v >> 18];
    *out++ = tbl[(v >> 12) & 63];
    *out++ = tbl[(v >> 6) & 63];
    *out++ = tbl[v & 63];
  }
  /* One byte left over gives two characters and two pads: "a" becomes "YQ==". */
  if (n - i == 1) {
    unsigned v = (unsigned)in[i] << 16;
    *out++ = tbl[v >> 18];
    *out++ = tbl[(v >> 12) & 63];
    *out++ = '=';
    *out++ = '=';
  } else if (n - i == 2) {
    unsigned v = (unsigned)in[i] << 16 | (unsigned)in[i + 1] << 8;
    *out++ = tbl[v >> 18];
    *out++ = tbl[(v >> 12) & 63];
    *out++ = tbl[(v >> 6) & 63];
    *out++ = '=';
  }
  *out = 0;
}

unsigned long long fnv1a(const char *s) {
  unsigned long long h = 0xcbf29ce484222325ULL;
  while (*s) h = (h ^ (unsigned char)*s++) * 0x100000001b3ULL;
  return h;
}

/* The state must not be zero, since zero maps to itself. */
unsigned long long xorshift(unsigned long long *s) {
  unsigned long long x = *s;
  x ^= x << 13;
  x ^= x >> 7;
  x ^= x << 17;
  return *s = x;
}

int main(void) {
  const char *texts[] = {"", "a", "ab", "abc", "The quick brown fox jumps over the lazy dog"};
  char enc[128];
  unsigned long long seed = 88172645463325252ULL;
  int i;
  make_table();
  for (i = 0; i < 5; ++i) {
    const unsigned char *t = (const unsigned char *)texts[i];
    out_x(crc32(t, strlen(texts[i])));
    putchar(' ');
    out_x(adler32(t, strlen(texts[i])));
    putchar(' ');
    base64(t, (int)strlen(texts[i]), enc);
    out_s(enc);
    putchar(' ');
    out_x(fnv1a(texts[i]));
    putchar('\n');
  }
  for (i = 0; i < 5; ++i) {
    out_u(xorshift(&seed));
    putchar('\n');
  }
  return (int)(crc32((const unsigned char *)"x", 1) & 0x7f);
}
