/* The scanf family's corners of C99, in tables: what each conversion
   takes of its input item (prefixes, signs, widths, the longest prefix
   that can begin a number, after which a failed item consumes what it
   read), the counts of assignments against input and matching failures,
   %n and suppressed conversions, scan sets with ']' and '-', and the
   results of out-of-range numbers (the nearest value of the conversion's
   long, as the GNU C library has it).  Left out: "0x" read by %x or %i,
   which the GNU C library takes as 0 while C99 has it a matching failure
   (the longest prefix of a number is no number), and %2c with one
   character left, which it assigns while C99 has it an input failure: the
   test library does what C99 says. */
#include <stdio.h>
#include <string.h>

static const struct {
  const char *input, *fmt;
} ints[] = {
    {"42", "%d"}, {"+42", "%d"}, {"-0", "%d"}, {"0x1A", "%i"}, {"0X1a", "%x"}, {"017", "%i"},
    {"08", "%i"}, {"-0x10", "%i"}, {"12345", "%3d"}, {"-", "%d"},
    {"+", "%u"}, {"-5", "%u"}, {"  \t\n7", "%d"}, {"4294967296", "%d"}, {"99999999999999999999", "%d"},
    {"-2147483649", "%d"}, {"1e5", "%d"}, {"", "%d"}, {"   ", "%d"}, {"x", "%d"}, {"7x", "%dx"},
    {"7 x", "%d x"}, {"7x", "%d x"}, {"7  y", "%dy"}, {"%5", "%%%d"}, {" %5", "%%%d"}, {"5%", "%d%%"},
    {"12", "%1d"}, {"0b101", "%i"}, {"777", "%o"}, {"8", "%o"}, {"ffffffff", "%x"}, {"-1", "%x"},
};

static const struct {
  const char *input, *fmt;
} doubles[] = {
    {"3.5", "%lf"}, {"-.5", "%lf"}, {"5.", "%lf"}, {".", "%lf"}, {"1e", "%lf"}, {"1e+", "%lf"},
    {"1e+x", "%lf"}, {"1.5e3", "%4lf"}, {"0x1p4", "%lf"}, {"0x1.8", "%lf"}, {"0x", "%lf"},
    {"inf", "%lf"}, {"-Infinity", "%lf"}, {"infin", "%lf"}, {"nan", "%lf"}, {"NaN(123)", "%lf"},
    {"1e400", "%lf"}, {"1e-400", "%lf"}, {"1e-320", "%lf"}, {"3.4e39", "%f"}, {"1.17549435e-38", "%f"},
    {"2.5", "%e"}, {"2.5", "%g"}, {"2.5", "%a"}, {"+-1", "%lf"}, {"1.5.5", "%lf"},
};

static const struct {
  const char *input, *fmt;
} strings[] = {
    {"hello world", "%s"}, {"hello world", "%3s"}, {"  lead", "%s"}, {"abc]def", "%[]a-c]"},
    {"a-b-c", "%[a-]"}, {"xyz", "%[^y]"}, {"yes", "%[^y]"}, {"ab12", "%[a-z]"}, {"z-a", "%[z-a]"},
    {"  x", "%c"}, {"  x", " %c"}, {"abc", "%2c"}, {"", "%s"}, {"^^a", "%[^^]"},
};

int main(void) {
  unsigned i;
  int r, v, n;
  unsigned u;
  double d;
  float f;
  char buf[64], c2[3];
  long long ll;
  short h;
  signed char hh;
  for (i = 0; i < sizeof ints / sizeof ints[0]; ++i) {
    char fmt[32];
    v = -1;
    n = -1;
    sprintf(fmt, "%s%%n", ints[i].fmt);
    r = sscanf(ints[i].input, fmt, &v, &n);
    printf("%-22s %-6s r %2d v %d n %d\n", ints[i].input, ints[i].fmt, r, v, n);
  }
  for (i = 0; i < sizeof doubles / sizeof doubles[0]; ++i) {
    char fmt[32];
    d = -1;
    f = -1;
    n = -1;
    sprintf(fmt, "%s%%n", doubles[i].fmt);
    if (strchr(doubles[i].fmt, 'l')) r = sscanf(doubles[i].input, fmt, &d, &n);
    else r = sscanf(doubles[i].input, fmt, &f, &n), d = f;
    printf("%-22s %-6s r %2d v %.9g n %d\n", doubles[i].input, doubles[i].fmt, r, d, n);
  }
  for (i = 0; i < sizeof strings / sizeof strings[0]; ++i) {
    char fmt[32];
    memset(buf, 0, sizeof buf);
    n = -1;
    sprintf(fmt, "%s%%n", strings[i].fmt);
    r = sscanf(strings[i].input, fmt, buf, &n);
    printf("%-22s %-8s r %2d [%s] n %d\n", strings[i].input, strings[i].fmt, r, buf, n);
  }
  r = sscanf("1 2 3", "%d %*d %d", &v, &n);
  printf("suppressed: %d %d %d\n", r, v, n);
  r = sscanf("7", "%*d");
  printf("only suppressed: %d\n", r);
  r = sscanf("5", "%d %d", &v, &n);
  printf("input ends: %d\n", r);
  r = sscanf("300 70000 -129 9223372036854775808", "%hhu %hd %hhd %lld", (unsigned char *)buf, &h, &hh, &ll);
  printf("narrowed: %d %u %d %d %lld\n", r, (unsigned char)buf[0], h, hh, ll);
  r = sscanf("abc", "%2c%n", c2, &n);
  printf("%%2c: %d [%c%c] %d\n", r, c2[0], c2[1], n);
  r = sscanf("12abc", "%d%n%s%n", &v, &n, buf, &u);
  printf("%%n between: %d %d %d [%s] %u\n", r, v, n, buf, u);
  r = sscanf(" ", "%n", &n);
  printf("%%n on blank: %d %d\n", r, n);
  r = sscanf("", "%n", &n);
  printf("%%n on empty: %d %d\n", r, n);
  r = sscanf("a b", "a%nb", &n);
  printf("literal then missing: %d %d\n", r, n);
  r = sscanf("0x12", "%p", (void **)&u);
  printf("%%p: %d %x\n", r, u);
  return 0;
}
