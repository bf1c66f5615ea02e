/* String processing: tokenising, word counting, reversing and searching. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Builds a text of random words, then counts each word, reverses the word order in a copy and
   hashes that copy in upper case. text itself stays unchanged across repetitions. */
static char text[32768], buf[32768];
static const char *words[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa"};
static int count_word(const char *t, const char *w) {
  int n = 0, len = (int)strlen(w);
  /* Matches are substrings and do not overlap, so "eta" is also counted inside "beta", "zeta" and
     "theta". */
  for (const char *p = t; (p = strstr(p, w)) != 0; p += len) n++;
  return n;
}
static void reverse_words(char *s) {
  int n = (int)strlen(s);
  /* Reversing everything and then each word restores the spelling: "ab cd" becomes "dc ba", then
     "cd ab". */
  for (int i = 0, j = n - 1; i < j; i++, j--) { char c = s[i]; s[i] = s[j]; s[j] = c; }
  for (int i = 0; i < n;) {
    int j = i;
    while (j < n && s[j] != ' ') j++;
    for (int a = i, b = j - 1; a < b; a++, b--) { char c = s[a]; s[a] = s[b]; s[b] = c; }
    i = j + 1;
  }
}
static unsigned upper_hash(const char *s) {
  unsigned h = 0;
  for (; *s; s++) { char c = *s; if (c >= 'a' && c <= 'z') c = (char)(c - 32); h = h * 33 + (unsigned char)c; }
  return h;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned seed = 1, h = 0;
  int len = 0;
  while (len < (int)sizeof text - 16) {
    seed = seed * 1664525u + 1013904223u;
    const char *w = words[(seed >> 16) % 10];
    int l = (int)strlen(w);
    memcpy(text + len, w, (size_t)l);
    len += l;
    text[len++] = ' ';
  }
  /* The last space becomes the terminator. */
  text[len - 1] = 0;
  for (int r = 0; r < reps; r++) {
    for (int i = 0; i < 10; i++) h += (unsigned)count_word(text, words[i]) * (unsigned)(i + 1);
    strcpy(buf, text);
    reverse_words(buf);
    h ^= upper_hash(buf);
  }
  printf("strings %u\n", h);
  return 0;
}
