/*
 * Exercises library string routines on one reused buffer and a small word table. The buffer is
 * built, reversed in place, upper-cased and then overwritten, so each printed line depends on the
 * steps before it. The words are sorted by swapping pointers, which leaves the literals untouched.
 */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static void reverse(char *s) {
  size_t n = strlen(s), i;
  /* Stopping at n / 2 swaps each pair once and leaves the middle character of an odd length alone. */
  for (i = 0; i < n / 2; ++i) {
    char t = s[i];
    s[i] = s[n - 1 - i];
    s[n - 1 - i] = t;
  }
}
int main(void) {
  char buf[64], *p;
  const char *words[] = {"pear", "apple", "fig", "banana", "cherry"};
  int i, j, upper = 0;
  strcpy(buf, "Hello");
  strcat(buf, ", World");
  printf("%s %u\n", buf, (unsigned)strlen(buf));
  reverse(buf);
  printf("%s\n", buf);
  for (p = buf; *p; ++p) {
    if (isupper(*p)) upper++;
    *p = (char)toupper(*p);
  }
  printf("%s %d\n", buf, upper);
  printf("%d %d %d\n", strcmp("abc", "abd") < 0, strcmp("b", "a") > 0, strncmp("abcx", "abcy", 3));
  printf("%s|%s|%s\n", strchr("hello", 'l'), strrchr("hello", 'l'), strstr("haystack", "st"));
  for (i = 0; i < 5; ++i)
    for (j = i + 1; j < 5; ++j)
      if (strcmp(words[i], words[j]) > 0) {
        const char *t = words[i];
        words[i] = words[j];
        words[j] = t;
      }
  for (i = 0; i < 5; ++i) printf("%s ", words[i]);
  printf("\n");
  memset(buf, 'x', 10);
  buf[10] = 0;
  memmove(buf + 2, buf, 5);
  memcpy(buf, "ab", 2);
  printf("%s %d\n", buf, memcmp("abc", "abd", 3) < 0);
  sprintf(buf, "%05d|%-6s|%x", 42, "ok", 255);
  printf("%s\n", buf);
  /* Base 0 takes the radix from the prefix, so "0777" is read as octal and gives 511. */
  printf("%d %ld %ld %lu\n", atoi("  -123abc"), strtol("0x1F", 0, 16), strtol("0777", 0, 0), strtoul("4000000000", 0, 10));
  {
    char *d = strdup("duplicate");
    d[0] = 'D';
    printf("%s\n", d);
    free(d);
  }
  return 0;
}
