/* Hashing: FNV-1a, CRC-32 (table), and an open-addressing hash table. */
#include <stdio.h>
#include <stdlib.h>
/* Hashes a pseudo-random buffer with two checksums, then fills an open-addressing table and looks
   keys up, adding all results to one figure. The table is cleared in each repetition. */
#define DATA 65536
#define SLOTS 16384
static unsigned char data[DATA];
static unsigned crc_table[256];
static unsigned keys[SLOTS], vals[SLOTS];
static void make_crc_table(void) {
  for (unsigned n = 0; n < 256; n++) {
    unsigned c = n;
    /* Eight shift steps are done in advance for each byte value, so crc32 needs one lookup per
       byte. */
    for (int k = 0; k < 8; k++) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    crc_table[n] = c;
  }
}
static unsigned crc32(const unsigned char *p, int n) {
  unsigned c = 0xffffffffu;
  for (int i = 0; i < n; i++) c = crc_table[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}
static unsigned fnv(const unsigned char *p, int n) {
  unsigned h = 2166136261u;
  for (int i = 0; i < n; i++) { h ^= p[i]; h *= 16777619u; }
  return h;
}
static unsigned mix(unsigned k) { k ^= k >> 16; k *= 0x85ebca6bu; k ^= k >> 13; k *= 0xc2b2ae35u; return k ^ (k >> 16); }
/* Key 0 marks an empty slot, so keys must be nonzero; main sets the low bit for that. A free slot
   must remain or probing would not end: main makes at most 12288 insertions into 16384 slots. A
   repeated key adds to its value. */
static void put(unsigned k, unsigned v) {
  unsigned i = mix(k) & (SLOTS - 1);
  while (keys[i] && keys[i] != k) i = (i + 1) & (SLOTS - 1);
  keys[i] = k; vals[i] += v;
}
static unsigned get(unsigned k) {
  unsigned i = mix(k) & (SLOTS - 1);
  while (keys[i]) { if (keys[i] == k) return vals[i]; i = (i + 1) & (SLOTS - 1); }
  return 0;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  make_crc_table();
  unsigned s = 7, h = 0;
  for (int i = 0; i < DATA; i++) { s = s * 69069u + 1; data[i] = (unsigned char)(s >> 24); }
  for (int r = 0; r < reps; r++) {
    h += crc32(data, DATA) ^ fnv(data, DATA);
    for (unsigned i = 0; i < SLOTS; i++) keys[i] = vals[i] = 0;
    for (unsigned i = 1; i <= SLOTS * 3 / 4; i++) put(i * 2654435761u | 1, i);
    for (unsigned i = 1; i <= SLOTS; i++) h += get(i * 2654435761u | 1);
  }
  printf("hash %u\n", h);
  return 0;
}
