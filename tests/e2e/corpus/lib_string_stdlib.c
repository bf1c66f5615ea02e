/* The rest of C99's <string.h>, <stdlib.h> and <ctype.h> a hosted program
   expects: strtok (its saved position across calls and strings), strspn,
   strcspn, strpbrk, strcoll and strxfrm in the "C" locale, div, ldiv and
   lldiv (truncating toward zero), atoll, isblank, and _Exit, which leaves
   the buffered output unwritten. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void tokens(char *text, const char *delim) {
  char *t;
  printf("[%s] by [%s]:", text, delim);
  for (t = strtok(text, delim); t; t = strtok(NULL, delim)) printf(" <%s>", t);
  printf(" | again %d\n", strtok(NULL, delim) == NULL);
}

int main(void) {
  char a[] = "  alpha beta,,gamma ";
  char b[] = ",,,";
  char c[] = "single";
  char d[] = "";
  char e[] = "x=1;y=22;;z";
  char *t;
  tokens(a, " ,");
  tokens(b, ",");
  tokens(c, " ");
  tokens(d, " ");
  /* The delimiters may change from call to call. */
  t = strtok(e, "=");
  printf("%s", t);
  while ((t = strtok(NULL, ";=")) != NULL) printf(" %s", t);
  printf("\n");
  printf("spn %u %u %u %u cspn %u %u %u\n", (unsigned)strspn("aabbcab", "ab"), (unsigned)strspn("xyz", "ab"),
         (unsigned)strspn("", "ab"), (unsigned)strspn("abc", ""), (unsigned)strcspn("hello, world", " ,"),
         (unsigned)strcspn("abc", "xyz"), (unsigned)strcspn("\xe9!", "!"));
  {
    const char *s = "find \xe9 here";
    printf("pbrk %d %d %d\n", (int)(strpbrk(s, "\xe9h") - s), strpbrk(s, "XYZ") == NULL, strpbrk(s, "") == NULL);
  }
  {
    char x[16];
    size_t n = strxfrm(x, "collate", sizeof x);
    printf("coll %d %d %d %d xfrm %u [%s] %u\n", strcoll("abc", "abd") < 0, strcoll("b", "a") > 0,
           strcoll("same", "same"), strcoll("\xe9", "a") > 0, (unsigned)n, x, (unsigned)strxfrm(NULL, "length", 0));
  }
  {
    static const long long pairs[][2] = {{7, 2}, {-7, 2}, {7, -2}, {-7, -2}, {0, 5}, {2147483647, 10}, {-2147483647 - 1, 7}};
    unsigned i;
    for (i = 0; i < sizeof pairs / sizeof *pairs; ++i) {
      div_t q = div((int)pairs[i][0], (int)pairs[i][1]);
      ldiv_t lq = ldiv((long)pairs[i][0], (long)pairs[i][1]);
      lldiv_t llq = lldiv(pairs[i][0] * 1000000007LL, pairs[i][1]);
      printf("div %lld %lld: %d %d | %ld %ld | %lld %lld\n", pairs[i][0], pairs[i][1], q.quot, q.rem, lq.quot, lq.rem,
             llq.quot, llq.rem);
    }
  }
  printf("atoll %lld %lld %lld\n", atoll("  -9223372036854775807x"), atoll("123456789012"), atoll("z"));
  {
    int ch, blanks = 0;
    for (ch = -1; ch < 256; ++ch)
      if (isblank(ch)) blanks += ch;
    printf("isblank %d %d %d\n", blanks, isblank(' ') != 0, isblank('\n') != 0);
  }
  fflush(stdout);
  printf("this line stays in the buffer");
  _Exit(3);
}
