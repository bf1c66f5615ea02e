/* String handling with the library's string functions and by hand:
   copies, concatenation, searching, comparison, reversal, tokenising and
   number formatting. */
#include <string.h>
#include "kout.h"

/* Reverses in place. e starts on the terminator and is decremented in the test, so the first swap
   uses the last character; the loop ends when the two pointers meet or cross. */
void reverse(char *s) {
  char *e = s + strlen(s);
  while (s < --e) {
    char t = *s;
    *s++ = *e;
    *e = t;
  }
}

/* Counts changes from separator to non-separator, so a run such as ", " ends one word without
   adding an empty one. */
int count_words(const char *s) {
  int n = 0, in = 0;
  for (; *s; ++s) {
    if (*s == ' ' || *s == '\t' || *s == ',') in = 0;
    else if (!in) in = 1, ++n;
  }
  return n;
}

/* Digits come out lowest first, so they collect in tmp and are copied backwards. The do loop makes
   0 yield "0". With 32-bit int, out needs up to 12 bytes: sign, ten digits and terminator. */
void itoa10(int v, char *out) {
  char tmp[16];
  int n = 0, neg = v < 0;
  /* Negating in unsigned arithmetic also gives the right magnitude for the smallest int, where -v
     would overflow. */
  unsigned u = neg ? 0u - (unsigned)v : (unsigned)v;
  do tmp[n++] = (char)('0' + u % 10); while ((u /= 10) != 0);
  if (neg) *out++ = '-';
  while (n) *out++ = tmp[--n];
  *out = 0;
}

int sign(int v) { return v < 0 ? -1 : v > 0; }

int main(void) {
  char buf[64], num[16];
  const char *words = "the quick, brown\tfox jumps";
  const char *hit;
  int i;
  strcpy(buf, "abc");
  strcat(buf, "def");
  strncat(buf, "ghijkl", 3);
  out_s(buf); out_kv(" len", (long long)strlen(buf));
  reverse(buf);
  out_s(buf); putchar('\n');
  /* strcmp promises just the sign of its result, so sign() brings it to -1, 0 or 1: -100 + 10 + 0
     = -90. */
  out_kv("cmp", sign(strcmp("abc", "abd")) * 100 + sign(strcmp("b", "a")) * 10 + sign(strcmp("x", "x")));
  out_kv("ncmp", sign(strncmp("abcX", "abcY", 3)) + sign(strncmp("abcX", "abcY", 4)) * 10);
  hit = strchr(words, 'q');
  out_s(hit); putchar('\n');
  hit = strrchr(words, 'o');
  out_kv("rchr", (long long)(hit - words));
  hit = strstr(words, "fox");
  out_kv("str", hit ? (long long)(hit - words) : -1);
  out_kv("nostr", strstr(words, "cat") == 0);
  out_kv("words", count_words(words));
  memset(buf, '*', 10);
  buf[10] = 0;
  memcpy(buf + 2, "XY", 2);
  /* The ranges overlap: "**XY******" becomes "***XY*****". */
  memmove(buf + 1, buf, 5);
  out_s(buf); putchar('\n');
  out_kv("memcmp", sign(memcmp("abc", "abd", 3)));
  for (i = -3; i <= 3; ++i) {
    itoa10(i * 123457, num);
    out_s(num);
    putchar(i < 3 ? ',' : '\n');
  }
  {
    char upper[32];
    const char *src = "Mixed Case 123!";
    for (i = 0; src[i]; ++i) upper[i] = (char)(src[i] >= 'a' && src[i] <= 'z' ? src[i] - 32 : src[i]);
    upper[i] = 0;
    out_s(upper); putchar('\n');
  }
  return (int)strlen(words);
}
