/*
 * Keeps string keys and int values in a fixed array of linked chains. Insertion and lookup pick
 * the chain by the same hash, and a repeated key gets its value replaced.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
struct entry { char *key; int value; struct entry *next; };
#define NB 31
static struct entry *buckets[NB];
static unsigned hash(const char *s) { unsigned h = 5381; while (*s) h = h * 33 + (unsigned char)*s++; return h; }
static void put(const char *k, int v) {
  unsigned b = hash(k) % NB;
  struct entry *e;
  for (e = buckets[b]; e; e = e->next) if (!strcmp(e->key, k)) { e->value = v; return; }
  e = malloc(sizeof *e);
  /* The key is copied because main reuses one buffer for all its keys. */
  e->key = strdup(k); e->value = v; e->next = buckets[b]; buckets[b] = e;
}
static int get(const char *k, int *out) {
  struct entry *e;
  for (e = buckets[hash(k) % NB]; e; e = e->next) if (!strcmp(e->key, k)) { *out = e->value; return 1; }
  return 0;
}
int main(void) {
  char key[16];
  int i, v, found = 0, total = 0;
  /* 113 is prime, so 200 insertions reach each key from k0 to k112 and the later ones overwrite;
     the lookups find 113. */
  for (i = 0; i < 200; ++i) { sprintf(key, "k%d", i * 7 % 113); put(key, i); }
  for (i = 0; i < 120; ++i) { sprintf(key, "k%d", i); if (get(key, &v)) { found++; total += v; } }
  printf("%d %d %u\n", found, total, hash("hello") % 1000);
  for (i = 0; i < NB; i += 5) { int n = 0; struct entry *e; for (e = buckets[i]; e; e = e->next) n++; printf("b%d:%d ", i, n); }
  printf("\n");
  return 0;
}
