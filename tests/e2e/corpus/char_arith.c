/*
 * Counts letters without regard to case, shows narrow types wrapping, then prints a rotated copy
 * of the text.
 */
#include <stdio.h>
int main(void) {
  char c;
  unsigned char u = 250;
  signed char s = -120;
  int counts[26] = {0};
  const char *text = "The quick brown fox jumps over the lazy dog, twice: THE QUICK BROWN FOX";
  const char *p;
  int i;
  for (p = text; *p; ++p) {
    c = *p;
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') counts[c - 'a']++;
  }
  for (i = 0; i < 26; ++i) if (counts[i]) printf("%c%d ", 'a' + i, counts[i]);
  printf("\n");
  /* 260 wraps to 4; on the next line -130 wraps to 126. */
  u += 10;
  s -= 10;
  printf("%d %d %d\n", u, s, (char)(u + s));
  /* In ASCII this bit switches case, printing ABCDE. */
  for (c = 'a'; c < 'a' + 5; ++c) putchar(c ^ 0x20);
  putchar('\n');
  {
    char caesar[64];
    /* Stopping at 63 leaves room for the terminator, so the longer text is cut. */
    for (i = 0; text[i] && i < 63; ++i) {
      char ch = text[i];
      caesar[i] = (ch >= 'a' && ch <= 'z') ? (char)('a' + (ch - 'a' + 13) % 26) : ch;
    }
    caesar[i] = 0;
    puts(caesar);
  }
  return 0;
}
