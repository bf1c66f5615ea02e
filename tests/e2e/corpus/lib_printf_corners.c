/* The printf family's corners of C99, a table per argument type: flags
   with each conversion (which win, which are ignored), precision 0 of
   zero, '*' widths and precisions (negative ones), length modifiers that
   narrow the argument, null strings and pointers, %% and unknown
   conversions, precisions far beyond a double's digits, the rounding of
   exact decimal ties, snprintf's counting past its buffer, and the
   results of %n. Handlers registered before the long conversions (atexit,
   signal) still run after them. */
#include <float.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Formats tables of values with snprintf into this shared buffer, then prints the format, the
   returned count and the text, so that a wrong count shows even when the text is right. After the
   tables main raises SIGUSR1 and tries cases that need several arguments, small buffers or %n. The
   atexit handler prints last, once main has returned. The buffer must exceed the longest result:
   %.5000e of 1.0 / 3 takes 5006 characters and a null. */
static char out[6000];

/* With %#5.3x, 10 becomes 00a by the precision and 0x00a by the flag, which already fills the
   width. With %05.3d the precision cancels the 0 flag, so 12 is padded with blanks: two of them,
   then 012. */
static const struct {
  const char *fmt;
  long long v;
} ints[] = {
    {"%d", 0}, {"%.0d", 0}, {"%.0x", 0}, {"%#.0o", 0}, {"%#o", 0}, {"%#x", 0}, {"%#X", 255},
    {"%#o", 8}, {"%#.3o", 8}, {"%#5.3x", 10}, {"%+u", 5}, {"% u", 5}, {"%+ d", 5}, {"% +d", -5},
    {"%-05d", 12}, {"%05.3d", 12}, {"%-+6d|", 42}, {"%08.3x", 0xab}, {"%#08x", 0xab}, {"%#-8o|", 8},
    {"%hd", 70000}, {"%hu", -1}, {"%hhd", 200}, {"%hhu", 300}, {"%hhx", -1}, {"%hx", -2},
    {"%d", INT_MIN}, {"%u", -1}, {"%x", INT_MIN}, {"%o", -1}, {"%i", -0x7fff},
    {"%'d", 1234567}, {"%5%|", 0}, {"%-5%|", 0}, {"%y", 0},
};

static const struct {
  const char *fmt;
  long long v;
} longs[] = {
    {"%lld", LLONG_MIN}, {"%llu", -1}, {"%llx", LLONG_MIN}, {"%#llo", 1}, {"%jd", -42},
    {"%+.20lld", 77}, {"%qd", 5},
};

/* 0.5, 1.5 and 2.5 are exact ties and round to even: 0, 2, 2. 1.005 is no tie, as the nearest
   double lies slightly below it, so %.2f gives 1.00. */
static const struct {
  const char *fmt;
  double v;
} doubles[] = {
    {"%.0f", 0.5}, {"%.0f", 1.5}, {"%.0f", 2.5}, {"%.0f", -0.5}, {"%.1f", 0.25}, {"%.1f", 0.35},
    {"%.2f", 1.005}, {"%.0e", 2.5}, {"%.0e", 3.5}, {"%#.0f", 1.0}, {"%#.0e", 1.0}, {"%#g", 0.0},
    {"%#g", 1e6}, {"%#.3g", 1.0}, {"%g", 0.0001}, {"%g", 0.00001}, {"%g", 123456.0}, {"%g", 1234567.0},
    {"%.0g", 0.0}, {"%.0g", 15.0}, {"%.1g", 0.95}, {"%g", 9.9999995}, {"%G", 1e-20}, {"%+.3e", 0.0},
    {"% f", 1.0}, {"%+f", -0.0}, {"%010.3f", -1.5}, {"%-10.3f|", 1.5}, {"%+010f", 1.0 / 0.0},
    {"%010f", -1.0 / 0.0}, {"%-8f|", 0.0 / 0.0}, {"%F", 1.0 / 0.0}, {"%E", -1.0 / 0.0}, {"%G", 0.0 / 0.0},
    {"%e", DBL_MAX}, {"%e", DBL_MIN}, {"%e", 4.9406564584124654e-324}, {"%.3e", 9.9995e10},
    {"%.60f", 0.1}, {"%.40e", 1.0 / 3}, {"%.0f", 1e22}, {"%.0f", 1e23}, {"%f", DBL_MAX},
    {"%.2000f", 1e-300}, {"%.1100e", 2.0 / 3}, {"%.4000f", 1e-300}, {"%.5000e", 1.0 / 3}, {"%.4000g", 0.1}, {"%.17g", 0.1}, {"%.30g", 1e-5}, {"%a", 1.0},
    {"%.0a", 1.5}, {"%#a", 1.0}, {"%.1a", 0x1.f8p0}, {"%A", -0.0}, {"%20.3a|", 3.0},
};

/* The text (null) has six characters, so precisions 5 and 6 fall on either side of its length. */
static const struct {
  const char *fmt;
  const char *v;
} strings[] = {
    {"%s", "text"}, {"%.0s", "text"}, {"%.2s", "text"}, {"%6.2s|", "text"}, {"%-6s|", "text"},
    {"%s", 0}, {"%.5s", 0}, {"%.6s", 0}, {"%10s|", 0}, {"%05s", "ab"}, {"%.*s", "abc"},
};

/* exit calls this before it flushes and closes the streams, so the line still comes out. */
static void at_exit(void) { printf("the atexit handler runs\n"); }
static void on_usr1(int sig) { printf("the signal handler runs: %d\n", sig); }

int main(void) {
  unsigned i;
  int n, a = 0, b = 0;
  char small[8];
  long long ln = 0;
  signed char hn = 0;
  atexit(at_exit);
  signal(SIGUSR1, on_usr1);
  for (i = 0; i < sizeof ints / sizeof ints[0]; ++i) {
    /* The cast matters: a variadic argument must have the type its conversion reads, and these
       read an int. */
    n = snprintf(out, sizeof out, ints[i].fmt, (int)ints[i].v);
    printf("%-16s %3d [%s]\n", ints[i].fmt, n, out);
  }
  for (i = 0; i < sizeof longs / sizeof longs[0]; ++i) {
    n = snprintf(out, sizeof out, longs[i].fmt, longs[i].v);
    printf("%-16s %3d [%s]\n", longs[i].fmt, n, out);
  }
  for (i = 0; i < sizeof doubles / sizeof doubles[0]; ++i) {
    n = snprintf(out, sizeof out, doubles[i].fmt, doubles[i].v);
    printf("%-16s %4d [%.140s]%s\n", doubles[i].fmt, n, out, n > 140 ? "..." : "");
    /* n - 40 starts the last 40 characters, which holds only while n is below the size of out. */
    if (n > 140) printf("%21s tail [%s]\n", "", out + n - 40);
  }
  for (i = 0; i < sizeof strings / sizeof strings[0]; ++i) {
    /* A '*' takes an int ahead of the value; 2 cuts "abc" to "ab". */
    if (strchr(strings[i].fmt, '*')) n = snprintf(out, sizeof out, strings[i].fmt, 2, strings[i].v);
    else n = snprintf(out, sizeof out, strings[i].fmt, strings[i].v);
    printf("%-16s %3d [%s]\n", strings[i].fmt, n, out);
  }
  raise(SIGUSR1);
  /* A negative width means the - flag with its absolute value, so -5 left-justifies 3 in five
     columns. */
  printf("[%*d] [%-*d] [%*d]\n", 5, 1, 5, 2, -5, 3);
  /* A negative precision counts as none given, so 1.25 prints as 1.250000. */
  printf("[%.*d] [%.*d] [%.*f] [%.*e]\n", -1, 7, 3, 7, -2, 1.25, 0, 2.5);
  printf("[%c] [%3c] [%-3c] [%c]\n", 'x', 'y', 'z', 256 + 'A');
  printf("[%p] [%10p] [%-10p]\n", (void *)0, (void *)0, (void *)0);
  printf("[%5.2%] [%.0%]\n");
  /* The whole text has 15 characters, which is the count returned; small keeps seven of them,
     123456-, and the null. */
  n = snprintf(small, sizeof small, "%d-%s", 123456, "overflow");
  printf("snprintf past its buffer: %d [%s]\n", n, small);
  /* With size 0 nothing is stored, so the null buffer is allowed; the count is 1 + 1 + 100 = 102. */
  n = snprintf(0, 0, "%.100f", 1.0);
  printf("snprintf(0, 0): %d\n", n);
  n = snprintf(small, 1, "abc");
  printf("snprintf(buf, 1): %d [%s]\n", n, small);
  /* a gets 3, then the five columns of %5d bring ln and hn to 8. */
  printf("abc%n%5d%lln%hhn|\n", &a, 7, &ln, &hn);
  printf("%%n: %d %lld %d\n", a, ln, hn);
  n = sprintf(out, "%s%n%s", "first", &b, "second");
  printf("sprintf: %d %d [%s]\n", n, b, out);
  return 0;
}
