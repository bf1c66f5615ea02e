/* The scanf family: integers of every base and length (%i by prefix),
   floating items (exponents, hexadecimal, infinities, 600 digits), strings,
   characters and scan sets with widths, suppression, %n and %%, literal
   matching, the count at a matching failure and EOF at an input failure,
   and fscanf reading a file whose items span lines. */
#include <stdio.h>
#include <string.h>

/* Runs sscanf over fixed strings and prints the returned count beside the stored values, then
   reads a temporary file through fscanf. The variables are reused from call to call, and a
   conversion that is not reached leaves its variable alone, so some printed values depend on
   earlier calls. */
int main(void) {
  int a = -1, b = -1, c = -1, n1 = -1, n2 = -1;
  unsigned u = 0;
  long l = 0;
  long long ll = 0;
  short h = 0;
  signed char hh = 0;
  float f = 0;
  double d = 0, d2 = 0;
  char s1[32] = "", s2[32] = "", set[32] = "", ch[4] = "";
  void *p = 0;
  int r;
  r = sscanf("  42 -17 +8", "%d%d%d", &a, &b, &c);
  printf("%d: %d %d %d\n", r, a, b, c);
  r = sscanf("0x1f 017 12 0X1A", "%i %i %i %i", &a, &b, &c, &n1);
  printf("%d: %d %d %d %d\n", r, a, b, c, n1);
  /* %u accepts the minus sign and wraps -5 to 4294967291; %2d stops after two digits, so c is 10. */
  r = sscanf("ff 777 -5 101", "%x %o %u %2d", &a, &b, &u, &c);
  printf("%d: %d %d %u %d\n", r, a, b, u, c);
  r = sscanf("123456789012 -2147483647 70000 300 0x10", "%lld %ld %hd %hhd %p", &ll, &l, &h, &hh, &p);
  printf("%d: %lld %ld %d %d %u\n", r, ll, l, h, hh, (unsigned)(size_t)p);
  /* d is stored twice, so .5e-2 replaces -1e3; the four conversions end before inf, which stays
     unread. */
  r = sscanf("3.25 -1e3 0x1.8p1 .5e-2 inf", "%f %lf %lf %lg", &f, &d, &d2, &d);
  printf("%d: %g %g %g\n", r, f, d2, d);
  r = sscanf("-INFINITY 12.5e+2x", "%lf %lf%s", &d, &d2, s1);
  printf("%d: %g %g [%s]\n", r, d, d2, s1);
  /* Neither %n nor %*s adds to the count, which is 2. The offsets are 11 after "world" and 18
     after "again". */
  r = sscanf("hello world  again", "%s %5s%n %*s%n", s1, s2, &n1, &n2);
  printf("%d: [%s] [%s] %d %d\n", r, s1, s2, n1, n2);
  memset(ch, 0, sizeof ch);
  r = sscanf("  xyz", "%c%3c", ch, ch + 1);
  printf("%d: [%s]\n", r, ch);
  r = sscanf("abc123def ghi", "%[a-c]%[0-9]%[^ ]", s1, s2, set);
  printf("%d: [%s] [%s] [%s]\n", r, s1, s2, set);
  /* A ']' placed first and a '-' placed last are plain members of the set, so s1 is "]x-" and s2
     is "y]z". */
  r = sscanf("]x-y]z", "%[]x-]%s", s1, s2);
  printf("%d: [%s] [%s]\n", r, s1, s2);
  r = sscanf("key = 15, other", "key = %d , %s", &a, s1);
  printf("%d: %d [%s]\n", r, a, s1);
  r = sscanf("100% 7", "%d%% %d", &a, &b);
  printf("%d: %d %d\n", r, a, b);
  r = sscanf("12 skip 34", "%d %*s %d", &a, &b);
  printf("%d: %d %d\n", r, a, b);
  /* Reset so that b, untouched by the failed second conversion, prints as -1. */
  a = b = -1;
  r = sscanf("12 abc", "%d %d", &a, &b);
  printf("matching failure %d: %d %d\n", r, a, b);
  r = sscanf("x", "%d", &a);
  printf("none %d", r);
  /* An input that ends before the first conversion gives EOF, whereas the unsuitable "x" above
     gives 0. */
  r = sscanf("", "%d", &a);
  printf(" empty %d", r);
  r = sscanf("   ", "%s", s1);
  printf(" blank %d", r);
  r = sscanf("7", "%d %d", &a, &b);
  printf(" short %d %d", r, a);
  r = sscanf("ab", "abc");
  printf(" literal %d", r);
  r = sscanf("", "%n", &n1);
  printf(" n-only %d %d\n", r, n1);
  r = sscanf("123456", "%3d%2d%d", &a, &b, &c);
  printf("widths %d: %d %d %d\n", r, a, b, c);
  {
    /* An item longer than any buffer: 600 leading zeros. */
    static char longnum[700];
    memset(longnum, '0', 600);
    strcpy(longnum + 600, "12.5e-1 9");
    r = sscanf(longnum, "%lf %d", &d, &a);
    printf("long item %d: %g %d\n", r, d, a);
  }
  {
    char name[L_tmpnam];
    FILE *fp = fopen(tmpnam(name), "w");
    int total = 0, x, count = 0;
    char word[16];
    fputs("alpha 1 2\n3\n  beta 4\n5 gamma", fp);
    fclose(fp);
    fp = fopen(name, "r");
    /* A failed %d returns 0 and leaves the word's first letter unread, so the %15s below takes the
       whole word and the loop moves on. The numbers 1 to 5 give a total of 15 of 5. */
    while ((r = fscanf(fp, "%d", &x)) != EOF) {
      if (r == 1) {
        total += x;
        count++;
      } else if (fscanf(fp, "%15s", word) == 1) {
        printf("word %s at item %d\n", word, count);
      }
    }
    printf("fscanf total %d of %d, at end %d\n", total, count, feof(fp) != 0);
    fclose(fp);
    remove(name);
  }
  return 0;
}
