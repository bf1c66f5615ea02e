/* The strtol and strtod families against the C library's: values, where
   the conversion ended, errno (ERANGE on overflow and underflow, EINVAL on
   a bad base), and for floating results their exact bits, so that a
   result off by one unit in the last place shows.  Besides the table, a
   few thousand decimal strings made by a fixed generator (long mantissas,
   halfway cases, subnormal and huge exponents) are folded into checksums. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Covers values on both sides of the signed and unsigned 32-bit and 64-bit limits, prefixes with
   no digits after them, and strings whose digits are valid in some bases but not in others. */
static const char *integers[] = {
  "0", "42", "  -17abc", "+0x1F", "0x", "0xg", "0777", "09", "z", "zz", "-",
  "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295",
  "4294967296", "-1", "-4294967295", "9223372036854775807", "9223372036854775808",
  "-9223372036854775808", "-9223372036854775809", "18446744073709551615",
  "18446744073709551616", "99999999999999999999999", "   \t\n+12 34", "1010", "ZZZZZZ",
};
/* Base 0 picks the radix from the prefix: "0x1F" style is hex, "0777" is octal, and "09" stops
   after the 0. */
static const int bases[] = {0, 10, 16, 8, 2, 36};

/* Many entries sit on or beside a rounding boundary. 0x1p-1075 is half the smallest subnormal
   double and ties to 0, while 0x1.0000000000001p-1075 is just above the tie and rounds up to
   0x1p-1074. 9007199254740993 is 2^53 + 1, halfway between two doubles. */
static const char *floats[] = {
  "0", "-0", "1", "-1.5", "3.25e2", "  +.5", "5.", ".", "e5", "1e", "1e+", "1e-2x", "0x1p3",
  "0x1.8p-1", "0X.8P1", "0x", "0x.p1", "-0x1.fffffffffffffp1023", "0x1p-1074", "0x1p-1075",
  "0x1.0000000000001p-1075", "0x1.00000000000008p0", "0x1.00000000000018p0",
  "inf", "-INFINITY", "infinit", "nan", "-nan", "NaN(123)", "nan(", "0.1", "0.2", "0.3",
  "1e23", "8.589973e9", "2.2250738585072011e-308", "2.2250738585072014e-308",
  "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
  "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e309",
  "-1e400", "1e-400", "123456789012345678901234567890", "9007199254740993",
  "9007199254740992.5", "9007199254740993.0000000000000000000000000001",
  "0.000000000000000000000000000000000000000000001e45", "1e-7", "3.4028235e38",
  "3.4028236e38", "1.17549435e-38", "1.4e-45", "7e-46", "123.456e-3", "   -9.75E+1end",
  "0x1.fffffep127", "0x1.ffffffp127", "6.103515625e-05", "1e0000000000000000000001",
  "1e-99999999999999999999",
};

/* Copies the representation unchanged, so -0 differs from 0 and a last-place error is visible,
   which a rounded decimal print could hide. */
static unsigned long long double_bits(double d) {
  unsigned long long u;
  memcpy(&u, &d, sizeof u);
  return u;
}

static unsigned float_bits(float f) {
  unsigned u;
  memcpy(&u, &f, sizeof u);
  return u;
}

static unsigned long long seed = 12345;
/* The state wraps modulo 2^64 and the top 31 bits are returned. The fixed seed gives the same
   sequence on each run, so adding, removing or reordering a call changes the generated strings
   that follow. */
static unsigned next(void) {
  seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  return (unsigned)(seed >> 33);
}

int main(void) {
  unsigned i, j;
  char *end;
  for (i = 0; i < sizeof integers / sizeof *integers; i++) {
    const char *s = integers[i];
    for (j = 0; j < sizeof bases / sizeof *bases; j++) {
      int b = bases[j];
      long l; unsigned long ul; long long ll; unsigned long long ull;
      /* errno is cleared before each call because a successful conversion leaves it alone, and an
         earlier ERANGE would otherwise be printed again. end - s is the number of characters
         consumed, 0 when nothing converts. */
      errno = 0; l = strtol(s, &end, b); printf("%s/%d: l %ld @%d e%d", s, b, l, (int)(end - s), errno);
      errno = 0; ul = strtoul(s, &end, b); printf(" ul %lu @%d e%d", ul, (int)(end - s), errno);
      errno = 0; ll = strtoll(s, &end, b); printf(" ll %lld @%d e%d", ll, (int)(end - s), errno);
      errno = 0; ull = strtoull(s, &end, b); printf(" ull %llu @%d e%d\n", ull, (int)(end - s), errno);
    }
  }
  errno = 0;
  printf("base 1: %ld e%d; base 37: %ld e%d\n", strtol("11", 0, 1), errno, (errno = 0, strtol("11", 0, 37)), errno);
  printf("atoi %d atol %ld atof %g\n", atoi(" -12x"), atol("77"), atof("2.5e1"));
  for (i = 0; i < sizeof floats / sizeof *floats; i++) {
    const char *s = floats[i];
    double d; float f; int at;
    errno = 0; d = strtod(s, &end); at = (int)(end - s);
    printf("%s: d %016llx @%d e%d", s, double_bits(d), at, errno);
    errno = 0; f = strtof(s, &end);
    printf(" f %08x @%d e%d\n", float_bits(f), (int)(end - s), errno);
  }
  {
    /* The multipliers 31 and 3 are odd, so a change in one folded result still shows in the final
       sum modulo 2^64. */
    unsigned long long dsum = 0, fsum = 0, esum = 0;
    /* The longest string takes 808 bytes: sign, 800 digits, point, a five-character exponent such
       as e-350, and terminator. */
    char buf[900];
    for (i = 0; i < 3000; i++) {
      /* Every tenth string gets 1 to 800 digits, the others 1 to 25. */
      int digits = 1 + (int)(next() % (i % 10 == 0 ? 800 : 25)), k = 0, e;
      if (next() % 2) buf[k++] = '-';
      for (j = 0; j < (unsigned)digits; j++) {
        unsigned r = next() % 10;
        /* From the 18th digit on, every seventh string is filled with 0s or 9s and ends in 1, so
           it lies very close to a 17-digit decimal. r is drawn before being replaced, which keeps
           the generator in step. */
        if (i % 7 == 0 && j > 16) r = j + 1 == (unsigned)digits ? 1 : (i % 14 == 0 ? 0 : 9);
        buf[k++] = (char)('0' + r);
        if (j == 0) buf[k++] = '.';
      }
      /* The exponent runs from -350 to 349, past both ends of the double range and far beyond that
         of float. */
      e = (int)(next() % 700) - 350;
      k += sprintf(buf + k, "e%d", e);
      errno = 0;
      dsum = dsum * 31 + double_bits(strtod(buf, &end)) + (unsigned long long)(end - buf);
      esum = esum * 3 + (unsigned)errno;
      errno = 0;
      fsum = fsum * 31 + float_bits(strtof(buf, &end));
      esum = esum * 3 + (unsigned)errno;
    }
    printf("generated: %016llx %016llx %016llx\n", dsum, fsum, esum);
  }
  return 0;
}
