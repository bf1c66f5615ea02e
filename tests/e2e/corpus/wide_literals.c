/* Wide, UTF-16, UTF-32 and UTF-8 string and character literals: escapes,
   universal character names (a character beyond 16 bits is a surrogate
   pair in UTF-16), UTF-8 source characters, concatenation of prefixed and
   plain pieces, arrays sized or padded by their literal, and the literals'
   types (wchar_t is 16 bits here, -fshort-wchar in the reference). */
// C11
#include <stdio.h>
typedef __typeof__(L""[0]) wide;
typedef __typeof__(u""[0]) utf16;
typedef __typeof__(U""[0]) utf32;

#define DUMP(name, lit) dump(name, lit, sizeof lit, sizeof lit[0])
static void dump(const char *name, const void *p, unsigned size, unsigned elem) {
  unsigned i;
  printf("%-8s %2u x %u:", name, size / elem, elem);
  for (i = 0; i < size / elem; ++i) {
    unsigned long v = elem == 1 ? ((const unsigned char *)p)[i]
                    : elem == 2 ? ((const unsigned short *)p)[i]
                                : ((const unsigned int *)p)[i];
    printf(" %lx", v);
  }
  printf("\n");
}

static const wide wtab[] = L"\x263a\u00e9\101\n\0z";
static utf16 u16pad[6] = u"ab";
static const utf32 u32tab[] = U"\U0001F600\u20ac\xffffffff";
static const char u8tab[] = u8"\u00e9\U0001F600\u20ac";
struct named { const wide *w; const utf16 *u; const char *n; } const names[] = {
    {L"one", u"\u0101", "\u00e9t\u00e9"}, {L"tw\u00f6", u"\U00010348", u8"x"}};

int main(void) {
  DUMP("L", L"a\x1234\u00ff\377\0");
  DUMP("Lucn", L"\u4e2d\u6587");
  DUMP("u", u"\u00e9\U0001F600z");
  DUMP("U", U"\U0001F600\u00e9\x7fffffff");
  DUMP("u8", u8"a\u00e9\u20ac\U0001F600");
  DUMP("utf8src", "é€");
  DUMP("Lsrc", L"é€");
  DUMP("usrc", u"é😀");
  DUMP("Usrc", U"é😀");
  DUMP("narrow", "\u00e9\x41\101\e");
  DUMP("catL", "ab" L"\x263a" "c");
  DUMP("catu", u"\u00e9" "x" u"y");
  DUMP("catU", "p" U"\U0001F600");
  DUMP("catu8", u8"\u00e9" "\u20ac");
  DUMP("wtab", wtab);
  DUMP("u16pad", u16pad);
  DUMP("u32tab", u32tab);
  DUMP("u8tab", u8tab);
  {
    unsigned i;
    for (i = 0; i < 2; ++i)
      printf("names %u: %x %x %x %x\n", i, (unsigned)names[i].w[2], (unsigned)names[i].u[0],
             (unsigned)(unsigned char)names[i].n[0], (unsigned)(unsigned char)names[i].n[1]);
  }
  /* Character constants: their values and types. */
  printf("chars %x %x %x %x %x %x\n", (unsigned)L'\x1234', (unsigned)u'\u00e9', (unsigned)U'\U0001F600',
         (unsigned)L'\u20ac', (unsigned)u'é', (unsigned)U'😀');
  printf("sizes %u %u %u %u %u\n", (unsigned)sizeof L'a', (unsigned)sizeof u'a', (unsigned)sizeof U'a',
         (unsigned)sizeof 'a', (unsigned)sizeof u8"");
  printf("signs %d %d %d %d %d\n", L'\xffff' > 0, u'\xffff' > 0, U'\xffffffff' > 0, '\xff' < 0,
         (int)sizeof(wide));
  printf("plain %d %d %d %d\n", '\x41', '\101', '\x7f' + 1, 'ab');
  {
    /* Literals as values in expressions and in local arrays. */
    wide local[] = L"\u03b1\u03b2\u03b3";
    utf32 big = U"\U0010FFFF"[0];
    const utf16 *pair = u"\U0010FFFF";
    printf("local %u %x %x | big %lx | pair %x %x %x\n", (unsigned)(sizeof local / sizeof local[0]),
           (unsigned)local[0], (unsigned)local[2], (unsigned long)big, (unsigned)pair[0], (unsigned)pair[1],
           (unsigned)pair[2]);
  }
  return 0;
}
