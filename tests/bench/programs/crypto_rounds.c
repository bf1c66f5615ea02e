/* Block-cipher style rounds: an ARX permutation and a table-driven substitution over a buffer. */
#include <stdio.h>
#include <stdlib.h>
/* Fills a buffer with fixed values, then in each repetition permutes it in blocks of 16 words and
   replaces every byte through a table. The output of one repetition is the input of the next, and
   a rotating hash of the buffer is printed. */
#define WORDS 4096
static unsigned buf[WORDS];
static unsigned char sbox[256];
/* r must be from 1 to 31, since 0 would shift right by the full width. */
static unsigned rotl(unsigned x, int r) { return (x << r) | (x >> (32 - r)); }
static void quarter(unsigned *a, unsigned *b, unsigned *c, unsigned *d) {
  *a += *b; *d ^= *a; *d = rotl(*d, 16);
  *c += *d; *b ^= *c; *b = rotl(*b, 12);
  *a += *b; *d ^= *a; *d = rotl(*d, 8);
  *c += *d; *b ^= *c; *b = rotl(*b, 7);
}
static void block(unsigned *s) {
  for (int i = 0; i < 10; i++) {
    /* Columns are mixed first, then diagonals, so changes spread across the whole block. */
    quarter(&s[0], &s[4], &s[8], &s[12]); quarter(&s[1], &s[5], &s[9], &s[13]);
    quarter(&s[2], &s[6], &s[10], &s[14]); quarter(&s[3], &s[7], &s[11], &s[15]);
    quarter(&s[0], &s[5], &s[10], &s[15]); quarter(&s[1], &s[6], &s[11], &s[12]);
    quarter(&s[2], &s[7], &s[8], &s[13]); quarter(&s[3], &s[4], &s[9], &s[14]);
  }
}
static void substitute(unsigned *w, int n) {
  for (int i = 0; i < n; i++) {
    unsigned v = w[i];
    w[i] = (unsigned)sbox[v & 0xff] | (unsigned)sbox[(v >> 8) & 0xff] << 8 | (unsigned)sbox[(v >> 16) & 0xff] << 16 | (unsigned)sbox[v >> 24] << 24;
  }
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  /* Multiplying by an odd number modulo 256 makes the 256 entries distinct. */
  for (int i = 0; i < 256; i++) sbox[i] = (unsigned char)(i * 167 + 13);
  for (int i = 0; i < WORDS; i++) buf[i] = (unsigned)i * 0x9e3779b9u;
  for (int r = 0; r < reps; r++) {
    for (int i = 0; i < WORDS; i += 16) block(buf + i);
    substitute(buf, WORDS);
  }
  unsigned h = 0;
  for (int i = 0; i < WORDS; i++) h = rotl(h, 5) ^ buf[i];
  printf("crypto %u\n", h);
  return 0;
}
