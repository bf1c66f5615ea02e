/* Loops whose values the main global optimisation should leave where they
   are: a scan whose increment the code after the loop computes again
   (j + 1), and a character loop that tests the zero extension of the
   sign extension it keeps for its body. */
#include <stdio.h>
#include <string.h>

void reverse_words(char *s, int n) {
  for (int i = 0; i < n;) {
    int j = i;
    while (j < n && s[j] != ' ') j++;
    for (int a = i, b = j - 1; a < b; a++, b--) { char c = s[a]; s[a] = s[b]; s[b] = c; }
    i = j + 1;
  }
}

unsigned upper_hash(const char *s) {
  unsigned h = 0;
  for (; *s; s++) { char c = *s; if (c >= 'a' && c <= 'z') c = (char)(c - 32); h = h * 33 + (unsigned char)c; }
  return h;
}

int main(void) {
  char text[64];
  strcpy(text, "alpha beta \xe9gamma  delta z");
  reverse_words(text, (int)strlen(text));
  printf("%s|%u\n", text, upper_hash(text));
  return 0;
}
