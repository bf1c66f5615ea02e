/* printf with every conversion, flag, width and precision the test library supports. */
#include <stdio.h>
int main(void) {
  /* The smallest int is written as a subtraction because 2147483648 does not fit an int constant. */
  int iv[] = {0, 1, -1, 42, -42, 2147483647, -2147483647 - 1, 123456};
  for (int i = 0; i < 8; i++) {
    int v = iv[i];
    printf("[%d][%i][%5d][%-5d][%05d][%+d][% d][%.3d][%8.3d][%-+8d]\n", v, v, v, v, v, v, v, v, v, v);
    /* The h and hh forms narrow the value: 123456 is 0x1e240, so %hd prints -7616 and %hhd prints
       64. %.0d prints no digits for zero. */
    printf("[%u][%x][%X][%o][%#x][%#o][%08x][%.0d][%hd][%hhd][%hu][%hhx]\n", v, v, v, v, v, v, v, v, v, v, v, v);
    printf("[%ld][%lu][%lx]\n", (long)v, (unsigned long)v, (unsigned long)v);
  }
  long long lv[] = {0, -1, 9223372036854775807LL, -9223372036854775807LL - 1, 1234567890123LL};
  for (int i = 0; i < 5; i++)
    printf("[%lld][%llu][%llx][%llX][%llo][%20lld][%-20lld|][%+lld]\n", lv[i], lv[i], lv[i], lv[i], lv[i], lv[i], lv[i], lv[i]);
  double dv[] = {0.0, -0.0, 1.0, -1.5, 3.14159265358979, 1e10, 1.25e-5, 123456.789, 0.5, 2.5, 1e300, -2.5e-300};
  for (int i = 0; i < 12; i++) {
    double d = dv[i];
    printf("[%f][%.2f][%10.3f][%-10.1f][%+.0f][%e][%.3E][%g][%G][%.10g][%#.0f][%012.4f]\n", d, d, d, d, d, d, d, d, d, d, d, d);
  }
  /* Each * takes an int from the arguments ahead of the value, so 6, 7 is width 6 for the value 7,
     and 2 is the precision of 3.14159. */
  printf("[%c][%3c][%-3c][%s][%10s][%-10s][%.2s][%*d][%-*d][%.*f][%%]\n", 'a', 'b', 'c', "str", "right", "left", "trunc", 6, 7, 6, 8, 2, 3.14159);
  int n1 = 0, n2 = 0;
  printf("abc%nxyz%n\n", &n1, &n2);
  printf("%d %d\n", n1, n2);
  {
    /* %n stores into an object of its length modifier's type, and only
       into it. */
    struct { short before; short h; short after; } hs = {-1, -1, -1};
    struct { signed char before, hh, after; } cs = {-1, -1, -1};
    long long ll = -1;
    long l = -1;
    /* None of the %n forms prints anything, so all four objects receive 10, while their neighbours
       must still read -1. */
    printf("0123456789%hn%hhn%lln%ln\n", &hs.h, &cs.hh, &ll, &l);
    printf("%d %d %d | %d %d %d | %lld %ld\n", hs.before, hs.h, hs.after, cs.before, cs.hh, cs.after, ll, l);
  }
  char buf[64];
  /* The result is the full length, 11, though buf holds only the seven characters 123456- and the
     terminator. */
  int r = snprintf(buf, 8, "%d-%s", 123456, "tail");
  printf("%d [%s]\n", r, buf);
  r = sprintf(buf, "%5.1f|%x|%c", 2.75, 255u, 65);
  printf("%d [%s]\n", r, buf);
  /* Passed as a double, f shows its rounding to single precision: %.9f prints 1.100000024. */
  float f = 1.1f;
  printf("%f %.9f %g\n", f, f, f);
  return 0;
}
