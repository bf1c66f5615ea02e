/* String literals with every escape, concatenation, wide strings and characters, arrays sized by their literal. */
#include <stdio.h>
#include <string.h>
/* The array has 21 elements: \0 does not end it, so h and the implicit terminator follow and
   sizeof counts them. */
static const char esc[] = "a\tb\nc\\d\"e\'f\?g\a\b\f\r\v\0h";
/* An octal escape takes at most three digits, so \1234 is \123 followed by '4', and \0018 is \001
   followed by '8'. */
static const char oct[] = "\1\12\123\1234\0018\377\200";
/* A hex escape has no digit limit: \x00041 is the single character 0x41, while the g ends \x0. */
static const char hex[] = "\x41\x7f\x80\xff\x0g\x00041";
/* The wide character type is the compiler's own (its width differs between the two builds). */
typedef __typeof__(L"x"[0]) wch;
static const wch w[] = L"wide\x263a\n\0tail";
static const wch wc = L'\x1234';
static char sized[10] = "abc";
/* The literal fills all three elements and leaves no room for a terminator, so main prints it
   character by character and not with %s. */
static char exact[3] = "xyz";
/* Escapes are converted before adjacent literals are joined, so "\x41" "B" is 'A' then 'B'. */
static const char cat[] = "con" "cat" "\x41" "B" "\101" "" "end";
int main(void) {
  for (unsigned i = 0; i < sizeof esc; i++) printf("%d ", esc[i]);
  printf("| %u\n", (unsigned)sizeof esc);
  for (unsigned i = 0; i < sizeof oct; i++) printf("%d ", oct[i]);
  printf("| %u\n", (unsigned)sizeof oct);
  for (unsigned i = 0; i < sizeof hex; i++) printf("%d ", hex[i]);
  printf("| %u\n", (unsigned)sizeof hex);
  for (unsigned i = 0; i < sizeof w / sizeof w[0]; i++) printf("%ld ", (long)w[i]);
  printf("| %u %ld\n", (unsigned)(sizeof w / sizeof w[0]), (long)wc);
  wch lw[] = L"\xffff" L"ab";
  printf("%ld %ld %ld %u\n", (long)lw[0], (long)lw[1], (long)lw[3], (unsigned)(sizeof lw / sizeof lw[0]));
  for (int i = 0; i < 10; i++) printf("%d,", sized[i]);
  printf(" %c%c%c %u\n", exact[0], exact[1], exact[2], (unsigned)sizeof exact);
  printf("%s %u\n", cat, (unsigned)strlen(cat));
  char local[] = "loc\0al";
  /* sizeof gives 7, strlen stops at the embedded zero and gives 3, and local[4] is the 'a' after
     it. */
  printf("%u %u %d\n", (unsigned)sizeof local, (unsigned)strlen(local), local[4]);
  const char *p = "shared";
  const char *q = "shared";
  printf("%d %c %c\n", strcmp(p, q), "index"[3], *("xyz" + 1));
  printf("%d %d %d %d\n", '\377', '\x80', 'ab' & 0xff, (unsigned char)'\200');
  return 0;
}
