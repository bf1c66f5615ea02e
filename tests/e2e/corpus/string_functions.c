/* The string and conversion routines of the library: copy, concatenate, compare, search, move (overlapping), strtol family, formatted output to a buffer. */
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
/* buf and b2 carry over from step to step, so the later results depend on the order of these
   calls. */
int main(void) {
  char buf[64], b2[64];
  strcpy(buf, "hello"); strcat(buf, ", world"); printf("%s %u\n", buf, (unsigned)strlen(buf));
  /* strncpy writes no terminator when the source is longer than the count, so b2[3] has to be set
     by hand. */
  strncpy(b2, buf, 3); b2[3] = 0; printf("[%s]\n", b2);
  memset(b2, 'z', 10); b2[10] = 0; printf("%s\n", b2);
  strncat(b2, "abcdef", 2); printf("%s\n", b2);
  printf("%d %d %d\n", strcmp("abc", "abd") < 0, strcmp("b", "a") > 0, strncmp("abcx", "abcy", 3));
  printf("%s|%s|%s\n", strchr(buf, 'o'), strrchr(buf, 'o'), strstr(buf, "wor"));
  printf("%d %d\n", strchr(buf, 'q') == NULL, strchr(buf, 0) == buf + strlen(buf));
  /* Source and destination overlap, which memmove allows: "hello, world" becomes "hehello, wld",
     and the next move turns that into "ello, wl wld". */
  memmove(buf + 2, buf, 8); printf("%s\n", buf);
  memmove(buf, buf + 3, 8); printf("%s\n", buf);
  /* memcmp compares bytes as unsigned char, so \x80 ranks above \x01 even where plain char is
     signed. */
  printf("%d %d\n", memcmp("ab\x80", "ab\x01", 3) > 0, memcmp("abc", "abc", 3));
  char *d = strdup("dup"); printf("%s\n", d); free(d);
  printf("%ld %lu %lld %d\n", strtol("-0x7f", 0, 16), strtoul("4294967295", 0, 10), strtoll("-9223372036854775807", 0, 10), atoi("  -42x"));
  char *end; long v = strtol("123abc", &end, 10); printf("%ld %s\n", v, end);
  /* The size 8 includes the terminator, so "12345-xyz-q" is cut to "12345-x". */
  snprintf(b2, 8, "%d-%s-%c", 12345, "xyz", 'q'); printf("%s\n", b2);
  sprintf(b2, "%5d|%-5d|%05d|%x|%X|%o|%+d", 42, 42, 42, 255, 255, 8, 7); printf("%s\n", b2);
  const char *words[] = {"pear", "apple", "fig", "banana"};
  int ln = 0; for (int i = 0; i < 4; i++) ln += (int)strlen(words[i]); printf("%d\n", ln);
  /* char-by-char ops on signed chars */
  char s[] = "\x7f\x80\xff"; int t = 0; for (int i = 0; s[i]; i++) t = t * 10 + (s[i] < 0); printf("%d\n", t);
  /* Unsigned elements keep their full values: 127 + 128 + 255 = 510. */
  unsigned char us[] = "\x7f\x80\xff"; t = 0; for (int i = 0; us[i]; i++) t += us[i]; printf("%d\n", t);
  return 0;
}
