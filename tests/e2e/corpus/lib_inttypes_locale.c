/* <inttypes.h> (the format macros with <stdint.h>'s exact, least, fast,
   greatest and pointer types and their limits and constant macros,
   imaxabs, imaxdiv, strtoimax, strtoumax, wcstoimax, wcstoumax) and
   <locale.h> in the "C" locale (setlocale's answers, localeconv). The
   reference build is told the environment's locale is "C": the tests'
   programs run without an environment. */
#include <errno.h>
#include <inttypes.h>
#include <limits.h>
#include <locale.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

int main(void) {
  int8_t i8 = INT8_MIN;
  uint16_t u16 = UINT16_MAX;
  int32_t i32 = INT32_MIN;
  uint64_t u64 = UINT64_MAX;
  int_least16_t l16 = -3;
  uint_fast32_t f32 = 4000000000u;
  int_fast64_t f64 = INT64_C(-1234567890123);
  intmax_t im = INTMAX_MIN;
  uintptr_t up = UINTPTR_MAX;
  intptr_t ip = INTPTR_MIN;
  char *end;
  /* The macros expand to string literals, which join with their neighbours into one format. */
  printf("%" PRId8 " %" PRIu16 " %" PRIi32 " %" PRIu64 " %" PRIdLEAST16 " %" PRIuFAST32 " %" PRIdFAST64 "\n", i8, u16,
         i32, u64, l16, f32, f64);
  /* 511 is 777 in octal, and the # flag gives 200 its prefix: 0xc8. */
  printf("%" PRIdMAX " %" PRIxPTR " %" PRIdPTR " %" PRIX64 " %" PRIo32 " %#" PRIx8 " %" PRIuMAX "\n", im, up, ip,
         UINT64_C(0xDEADBEEFCAFE), (uint32_t)UINT32_C(511), (uint8_t)200, UINTMAX_MAX);
  /* The last number adds two comparisons: 2 where size_t and ptrdiff_t are both 32 bits wide, 0
     where both have 64. */
  printf("sizes %u %u %u %u %u %u\n", (unsigned)sizeof(int_least8_t), (unsigned)sizeof(int_fast8_t),
         (unsigned)sizeof(int_fast16_t), (unsigned)sizeof(uint_fast64_t), (unsigned)sizeof(intmax_t),
         (unsigned)(SIZE_MAX == UINT32_MAX) + (unsigned)(PTRDIFF_MAX == INT32_MAX));
  printf("imaxabs %" PRIdMAX " %" PRIdMAX "\n", imaxabs(INTMAX_C(-9000000000)), imaxabs(INTMAX_MAX));
  {
    /* Division truncates toward zero, so the quotient is -10000000000 and the remainder keeps the
       sign: -7. */
    imaxdiv_t q = imaxdiv(INTMAX_C(-100000000007), 10);
    printf("imaxdiv %" PRIdMAX " %" PRIdMAX "\n", q.quot, q.rem);
  }
  errno = 0;
  /* One below INTMAX_MIN: the result is clamped to INTMAX_MIN with ERANGE, yet end still moves
     past all the digits to the z. */
  im = strtoimax(" -9223372036854775809z", &end, 10);
  printf("strtoimax %" PRIdMAX " [%s] %d", im, end, errno == ERANGE);
  errno = 0;
  /* Base 0 takes the base from the 0x prefix, giving 31; 777 in base 8 is 511. Neither is out of
     range, so errno stays 0. */
  printf(" strtoumax %" PRIuMAX " %" PRIuMAX " %d\n", strtoumax("0x1F", &end, 0), strtoumax("777", NULL, 8),
         errno);
  {
#ifdef __GLIBC__
    /* 16-bit wide characters here; the GNU C library's have 32. */
    static const unsigned int text[] = {'-', '4', '2', '!', 0};
    /* Ten f digits are 2^40 - 1, which a 32-bit result could not hold. */
    static const unsigned int big[] = {'f', 'f', 'f', 'f', 'f', 'f', 'f', 'f', 'f', 'f', 0};
    const wchar_t *w = (const wchar_t *)text;
    const wchar_t *w2 = (const wchar_t *)big;
    wchar_t *we;
    intmax_t v = wcstoimax(w, &we, 10);
    /* Counted in the array's own 32-bit units, since wchar_t is 16 bits wide here; the sign and
       two digits make 3. */
    int used = (int)((const unsigned int *)we - text);
#else
    const wchar_t *w = L"-42!";
    const wchar_t *w2 = L"ffffffffff";
    wchar_t *we;
    intmax_t v = wcstoimax(w, &we, 10);
    int used = (int)(we - w);
#endif
    printf("wcstoimax %" PRIdMAX " used %d wcstoumax %" PRIuMAX "\n", v, used, wcstoumax(w2, NULL, 16));
  }
  {
    struct lconv *lc;
    const char *names[] = {"C", "POSIX", "xx_YY.bogus", ""};
    static const int categories[] = {LC_ALL, LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY, LC_MESSAGES};
    unsigned i;
#ifdef __GLIBC__
    setenv("LC_ALL", "C", 1);
#endif
    /* A null name only asks for the current locale and changes nothing. */
    printf("query [%s]\n", setlocale(LC_ALL, NULL));
    for (i = 0; i < sizeof names / sizeof *names; ++i) {
      /* A refused name returns NULL and leaves the locale as it was, so the queries after the loop
         still have a valid answer. */
      const char *r = setlocale(LC_ALL, names[i]);
      printf("setlocale(\"%s\") %s\n", names[i], r ? r : "(fails)");
    }
    for (i = 0; i < sizeof categories / sizeof *categories; ++i) printf("%s ", setlocale(categories[i], NULL));
    printf("\n");
    /* In the "C" locale the decimal point is a dot, the other strings are empty, and the numeric
       members hold CHAR_MAX for "not available". */
    lc = localeconv();
    /* The last value tells the signedness of char: (char)UCHAR_MAX equals CHAR_MAX, giving 1, only
       where plain char is unsigned; a signed char compares 127 with -1. */
    printf("lconv [%s] [%s] [%s] [%s] [%s] %d %d %d %d\n", lc->decimal_point, lc->thousands_sep, lc->grouping,
           lc->currency_symbol, lc->negative_sign, lc->frac_digits, lc->p_cs_precedes, lc->n_sign_posn,
           lc->int_frac_digits == (char)UCHAR_MAX);
  }
  return 0;
}
