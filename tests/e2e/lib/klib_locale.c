/* <locale.h> of the test library: the "C" locale, which is all it has. A
   request for any other fails (NULL); one for the environment's ("") gets
   the "C" locale whatever LANG and LC_* name (the reference runs that
   compare with it set LC_ALL=C). */
#include <limits.h>
#include <locale.h>
#include <string.h>

char *setlocale(int category, const char *locale) {
  static char name[] = "C";
  if (category < LC_CTYPE || category > LC_ALL) return NULL;
  if (!locale || !*locale || strcmp(locale, "C") == 0 || strcmp(locale, "POSIX") == 0) return name;
  return NULL;
}

/* "Not available" is CHAR_MAX of the target's own unsigned char, 0xff, as
   in the GNU C library: -1 to a program compiled with signed chars. */
#define UNAVAILABLE ((char)UCHAR_MAX)

struct lconv *localeconv(void) {
  static char point[] = ".", empty[] = "";
  static struct lconv c;
  c.decimal_point = point;
  c.thousands_sep = c.grouping = c.int_curr_symbol = c.currency_symbol = c.mon_decimal_point = empty;
  c.mon_thousands_sep = c.mon_grouping = c.positive_sign = c.negative_sign = empty;
  c.int_frac_digits = c.frac_digits = c.p_cs_precedes = c.p_sep_by_space = c.n_cs_precedes = UNAVAILABLE;
  c.n_sep_by_space = c.p_sign_posn = c.n_sign_posn = c.int_p_cs_precedes = c.int_p_sep_by_space = UNAVAILABLE;
  c.int_n_cs_precedes = c.int_n_sep_by_space = c.int_p_sign_posn = c.int_n_sign_posn = UNAVAILABLE;
  return &c;
}
