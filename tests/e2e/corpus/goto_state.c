/*
 * Scans a fixed text character by character, with labels as states and s as the shared position,
 * until the terminator.
 */
#include <stdio.h>
/* A state machine with gotos: counts words, lines and numbers. */
int main(void) {
  const char *s = "alpha 12 beta\n3 gamma 456\n\ndelta x9 77\n";
  int words = 0, lines = 0, numbers = 0;
start:
  if (!*s) goto done;
  if (*s == '\n') { lines++; s++; goto start; }
  if (*s == ' ') { s++; goto start; }
  if (*s >= '0' && *s <= '9') goto number;
  words++;
word:
  s++;
  if (*s && *s != ' ' && *s != '\n') goto word;
  goto start;
number:
  numbers++;
  while (*s >= '0' && *s <= '9') s++;
  /* Digits followed directly by other characters count as a number and also as a word. */
  if (*s && *s != ' ' && *s != '\n') { words++; goto word; }
  goto start;
done:
  printf("%d words, %d lines, %d numbers\n", words, lines, numbers);
  return 0;
}
