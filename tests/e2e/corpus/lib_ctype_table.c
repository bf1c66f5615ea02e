/* <ctype.h> and <wctype.h> in the "C" locale over every byte value and
   EOF (and wide characters beyond ASCII): each class as a row of marks,
   and the case mappings, compared with the GNU C library. */
#include <ctype.h>
#include <stdio.h>
#include <wctype.h>

typedef int (*class_fn)(int);
typedef int (*wclass_fn)(wint_t);

static const struct {
  const char *name;
  class_fn f;
  wclass_fn wf;
} classes[] = {
    {"alnum", isalnum, iswalnum}, {"alpha", isalpha, iswalpha}, {"blank", isblank, iswblank},
    {"cntrl", iscntrl, iswcntrl}, {"digit", isdigit, iswdigit}, {"graph", isgraph, iswgraph},
    {"lower", islower, iswlower}, {"print", isprint, iswprint}, {"punct", ispunct, iswpunct},
    {"space", isspace, iswspace}, {"upper", isupper, iswupper}, {"xdigit", isxdigit, iswxdigit},
};

int main(void) {
  unsigned i;
  int c;
  for (i = 0; i < sizeof classes / sizeof classes[0]; ++i) {
    printf("%-6s ", classes[i].name);
    for (c = -1; c < 256; ++c) putchar(classes[i].f(c) ? (c < 0 ? 'E' : '1') : '.');
    printf("\n  wide ");
    for (c = 0; c < 128; ++c) putchar(classes[i].wf((wint_t)c) ? '1' : '.');
    printf(" %d%d%d%d\n", classes[i].wf(0xe9) != 0, classes[i].wf(0x4e2d) != 0, classes[i].wf(0x3000) != 0,
           classes[i].wf(WEOF) != 0);
  }
  printf("toupper:");
  for (c = -1; c < 256; ++c)
    if (toupper(c) != c) printf(" %d>%d", c, toupper(c));
  printf("\ntolower:");
  for (c = -1; c < 256; ++c)
    if (tolower(c) != c) printf(" %d>%d", c, tolower(c));
  printf("\ntowupper a %u, e-acute %u, WEOF %d; towlower Z %u\n", (unsigned)towupper('a'), (unsigned)towupper(0xe9),
         towupper(WEOF) == WEOF, (unsigned)towlower('Z'));
  return 0;
}
