/* The strto* family's corners of C99, in tables: bases 0, 2..36 and the
   invalid ones, prefixes without digits, signs on unsigned conversions,
   overflow (ERANGE and the nearest value), where the end pointer stops,
   and for the floating conversions decimal and hexadecimal forms,
   infinities and NaNs, overflow and underflow (ERANGE, subnormal results)
   and correctly rounded halfway cases. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

/* Each string is paired with the base to read it in. "0x" and "0xg" convert just the "0" and stop
   at offset 1, as does "08" in base 0, where the leading zero selects octal and 8 is no octal
   digit. */
static const struct {
  const char *s;
  int base;
} ints[] = {
    {"42", 10}, {"  -42xyz", 10}, {"+0", 10}, {"0x1f", 0}, {"0X1F", 16}, {"0x", 16}, {"0x", 0},
    {"0xg", 16}, {"017", 0}, {"08", 0}, {"0b11", 2}, {"11", 2}, {"zz", 36}, {"ZZ", 36}, {"10", 1},
    {"10", 37}, {"10", -1}, {"", 10}, {"   ", 10}, {"-", 10}, {"+-1", 10}, {"2147483647", 10},
    {"2147483648", 10}, {"-2147483648", 10}, {"-2147483649", 10}, {"99999999999999999999999", 10},
    {"7fffffff", 16}, {"80000000", 16}, {"-0x80000000", 0}, {"1_000", 10}, {"\t\n\v\f\r 5", 10},
};

/* Several entries lie exactly between two doubles and go to the even one: 9007199254740993 (2^53 +
   1) becomes 9007199254740992, but with the tiny fraction added it becomes 9007199254740994, so
   digits far to the right must still count. Likewise 0x1p-1075 is half the smallest subnormal and
   gives 0, while 0x1.8p-1075 rounds up to 0x1p-1074. */
static const char *const doubles[] = {
    "0", "-0", "1.5", "  -2.5e-3xyz", ".5", "5.", ".", "e5", "1e", "1e+", "1e-x", "1.5E+10",
    "0x1p0", "0x1.8p1", "0X.8P+1", "0x1p", "0x", "0xp1", "0x1.fffffffffffff8p0", "0x1.00000000000008p0",
    "0x1.00000000000018p0", "0x1p-1074", "0x1p-1075", "0x1.8p-1075", "inf", "-INF", "infinity", "infinit",
    "nan", "-nan", "nan(123)", "nan(", "nanx", "1e308", "1.7976931348623158e308", "1.7976931348623159e308",
    "1e309", "-1e400", "2.2250738585072014e-308", "2.2250738585072011e-308", "4.9406564584124654e-324",
    "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-400", "9007199254740993",
    "9007199254740993.000000000001", "0.1000000000000000055511151231257827021181583404541015625",
    "123456789012345678901234567890e-20", "1e-5000000000", "1e5000000000", "0.000000000000000000000000001e27",
};

/* The same ties at float's 24 bits: 16777217 gives 16777216 and 0x1.000001p0 gives 1, but
   0x1.0000011p0 is just past the middle and gives 0x1.000002p0. */
static const char *const floats[] = {
    "3.4028234e38", "3.4028236e38", "1e39", "1.17549435e-38", "1e-45", "7e-46", "1e-50", "16777217",
    "0x1.000001p0", "0x1.0000011p0", "nan", "-inf",
};

int main(void) {
  unsigned i;
  char *end;
  for (i = 0; i < sizeof ints / sizeof ints[0]; ++i) {
    long l;
    unsigned long ul;
    long long ll;
    int e1, e2, e3;
    const char *s = ints[i].s;
    /* The conversions leave errno alone on success, so it is cleared before each call and saved
       before the next can change it. */
    errno = 0;
    end = (char *)s; /* an invalid base leaves it to the library: the GNU one does not set it */
    l = strtol(s, &end, ints[i].base);
    e1 = errno;
    errno = 0;
    ul = strtoul(s, 0, ints[i].base);
    e2 = errno;
    errno = 0;
    ll = strtoll(s, 0, ints[i].base);
    e3 = errno;
    /* The row that starts with a tab is shown by a label, since its control characters would break
       up the output line. */
    printf("%-26s %2d: l %ld (%d) end %d, ul %lu (%d), ll %lld (%d)\n", s[0] == '\t' ? "<blanks>5" : s,
           ints[i].base, l, e1, (int)(end - s), ul, e2, ll, e3);
  }
  {
    /* A minus sign negates within the unsigned type without ERANGE: for strtoull "-1" gives
       18446744073709551615 and "-18446744073709551615" gives 1. Only a magnitude above the maximum
       overflows. */
    static const char *const big[] = {"9223372036854775807", "9223372036854775808", "-9223372036854775809",
                                      "18446744073709551615", "18446744073709551616", "-18446744073709551615",
                                      "-1"};
    for (i = 0; i < sizeof big / sizeof big[0]; ++i) {
      long long ll;
      unsigned long long ull;
      int e1, e2;
      errno = 0;
      ll = strtoll(big[i], 0, 10);
      e1 = errno;
      errno = 0;
      ull = strtoull(big[i], &end, 10);
      e2 = errno;
      printf("%-22s ll %lld (%d) ull %llu (%d) end %d\n", big[i], ll, e1, ull, e2, (int)(end - big[i]));
    }
  }
  for (i = 0; i < sizeof doubles / sizeof doubles[0]; ++i) {
    double d;
    int e;
    errno = 0;
    d = strtod(doubles[i], &end);
    e = errno;
    /* %a shows the exact bits, so an error in the last place is visible; the precision in %-40.40s
       cuts long inputs to the column. An end of 0 means nothing was converted, as for "." and
       "e5". */
    printf("%-40.40s %a %.17g errno %d end %d\n", doubles[i], d, d, e, (int)(end - doubles[i]));
  }
  for (i = 0; i < sizeof floats / sizeof floats[0]; ++i) {
    float f;
    int e;
    errno = 0;
    f = strtof(floats[i], &end);
    e = errno;
    printf("%-16s %a %.9g errno %d end %d\n", floats[i], (double)f, (double)f, e, (int)(end - floats[i]));
  }
  /* Conversion stops at the first character that does not fit, and no digits give 0: the line
     reads 12 0 0, 77 and 25. */
  printf("atoi %d %d %d atol %ld atof %g\n", atoi(" 12abc"), atoi("-0"), atoi("x"), atol("+77"), atof("2.5e1x"));
  return 0;
}
