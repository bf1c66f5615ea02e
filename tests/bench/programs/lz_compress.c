/* Compression: an LZ77 compressor with a hash chain and its decompressor. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Compresses a buffer, unpacks it and compares the two, changing one input byte per repetition. A
   match is stored as 0xff, length and a two-byte distance; a literal 0xff is stored as 0xff
   followed by 0, so a length of 0 cannot occur in a match. The worst case is two bytes per input
   byte, which sets the size of packed. */
#define N 32768
#define HBITS 12
static unsigned char in[N], packed[N * 2], out[N];
static int head[1 << HBITS], prev_pos[N];
static unsigned h3(const unsigned char *p) { return ((p[0] << 8) ^ (p[1] << 4) ^ p[2]) & ((1 << HBITS) - 1); }
static int compress(const unsigned char *s, int n, unsigned char *d) {
  int o = 0, i = 0;
  for (int k = 0; k < (1 << HBITS); k++) head[k] = -1;
  while (i < n) {
    int best = 0, dist = 0;
    if (i + 3 <= n) {
      unsigned h = h3(s + i);
      int c = head[h], tries = 16;
      /* The chain runs from newest to oldest, so the search can stop at the first position outside
         the window. Different strings may share a hash; the byte comparison decides. */
      while (c >= 0 && i - c < 4096 && tries--) {
        int l = 0;
        while (i + l < n && l < 255 && s[c + l] == s[i + l]) l++;
        if (l > best) { best = l; dist = i - c; }
        c = prev_pos[c];
      }
      prev_pos[i] = head[h]; head[h] = i;
    }
    /* A match costs four bytes, so shorter ones are written as literals. */
    if (best >= 4) {
      d[o++] = 0xff; d[o++] = (unsigned char)best; d[o++] = (unsigned char)(dist >> 8); d[o++] = (unsigned char)dist;
      for (int k = 1; k < best; k++) if (i + k + 3 <= n) { unsigned h = h3(s + i + k); prev_pos[i + k] = head[h]; head[h] = i + k; }
      i += best;
    } else {
      if (s[i] == 0xff) d[o++] = 0xff, d[o++] = 0;
      else d[o++] = s[i];
      i++;
    }
  }
  return o;
}
static int decompress(const unsigned char *s, int n, unsigned char *d) {
  int o = 0;
  for (int i = 0; i < n;) {
    if (s[i] != 0xff) { d[o++] = s[i++]; continue; }
    int l = s[i + 1];
    if (!l) { d[o++] = 0xff; i += 2; continue; }
    int dist = (s[i + 2] << 8) | s[i + 3];
    /* Must copy byte by byte: with distance 1 and length 5, each byte read was written just
       before. */
    for (int k = 0; k < l; k++, o++) d[o] = d[o - dist];
    i += 4;
  }
  return o;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned seed = 99;
  for (int i = 0; i < N; i++) {
    seed = seed * 1103515245u + 12345u;
    in[i] = (seed >> 20) % 7 == 0 ? (unsigned char)(seed >> 8) : (unsigned char)("the quick brown fox "[i % 20]);
  }
  long total = 0;
  int ok = 1;
  for (int r = 0; r < reps; r++) {
    int c = compress(in, N, packed);
    int d = decompress(packed, c, out);
    ok &= d == N && memcmp(in, out, N) == 0;
    total += c;
    in[r % N] ^= 0x5a;
  }
  printf("lz %ld %d\n", total, ok);
  return 0;
}
