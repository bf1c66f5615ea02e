/* <wctype.h> of the test library in the "C" locale: the ASCII characters
   have their <ctype.h> classes and cases, every other character none. */
#include <ctype.h>
#include <string.h>
#include <wctype.h>

#define ASCII_CLASS(name, test) \
  int name(wint_t c) { return c < 0x80 && test((int)c); }
ASCII_CLASS(iswalnum, isalnum)
ASCII_CLASS(iswalpha, isalpha)
ASCII_CLASS(iswblank, isblank)
ASCII_CLASS(iswcntrl, iscntrl)
ASCII_CLASS(iswdigit, isdigit)
ASCII_CLASS(iswgraph, isgraph)
ASCII_CLASS(iswlower, islower)
ASCII_CLASS(iswprint, isprint)
ASCII_CLASS(iswpunct, ispunct)
ASCII_CLASS(iswspace, isspace)
ASCII_CLASS(iswupper, isupper)
ASCII_CLASS(iswxdigit, isxdigit)

wint_t towlower(wint_t c) { return c < 0x80 ? (wint_t)tolower((int)c) : c; }

wint_t towupper(wint_t c) { return c < 0x80 ? (wint_t)toupper((int)c) : c; }

/* A class or mapping is its index in these tables plus one; 0 is none. */
static const char *const class_names[] = {"alnum", "alpha", "blank", "cntrl", "digit", "graph",
                                          "lower", "print", "punct", "space", "upper", "xdigit"};
static int (*const class_tests[])(wint_t) = {iswalnum, iswalpha, iswblank, iswcntrl, iswdigit, iswgraph,
                                             iswlower, iswprint, iswpunct, iswspace, iswupper, iswxdigit};

wctype_t wctype(const char *name) {
  size_t i;
  for (i = 0; i < sizeof class_names / sizeof *class_names; ++i)
    if (strcmp(name, class_names[i]) == 0) return i + 1;
  return 0;
}

int iswctype(wint_t c, wctype_t type) {
  if (type == 0 || type > sizeof class_tests / sizeof *class_tests) return 0;
  return class_tests[type - 1](c);
}

wctrans_t wctrans(const char *name) {
  if (strcmp(name, "tolower") == 0) return 1;
  if (strcmp(name, "toupper") == 0) return 2;
  return 0;
}

wint_t towctrans(wint_t c, wctrans_t how) {
  return how == 1 ? towlower(c) : how == 2 ? towupper(c) : c;
}
