/*
 * Prints fixed values through the printf conversions for integers, characters, strings and
 * floating point, then a truncated snprintf.
 */
#include <stdio.h>
int main(void) {
  printf("[%d] [%5d] [%-5d] [%05d] [%+d] [% d] [%.3d] [%8.3d]\n", 42, 42, 42, 42, 42, 42, 7, -7);
  printf("[%u] [%x] [%X] [%#x] [%o] [%#o] [%#X]\n", 3000000000u, 48879, 48879, 255, 8, 8, 0);
  printf("[%c] [%3c] [%-3c]\n", 'a', 'b', 'c');
  printf("[%s] [%10s] [%-10s] [%.2s] [%*s] [%-*s]\n", "str", "right", "left", "trunc", 6, "w", 4, "l");
  printf("[%lld] [%llu] [%llx] [%ld] [%lu]\n", -9223372036854775807LL - 1, 18446744073709551615ULL,
         0x123456789abcdefULL, -2147483647L - 1, 4294967295UL);
  printf("[%hd] [%hu] [%hhd] [%hhu]\n", (short)-5, (unsigned short)65535, (signed char)-3, (unsigned char)250);
  printf("[%%] [%d%%]\n", 50);
  printf("[%f] [%.0f] [%.1f] [%10.3f] [%-10.2f] [%+f] [%010.2f]\n", 3.14159, 2.5, 0.05, -1.0005, 9.999, 1.0, -3.5);
  printf("[%e] [%.2e] [%E] [%.0e]\n", 12345.678, 0.000123, 1e100, 5e-300);
  /* %g changes to exponent form below 1e-4 or from 1e6 at the default precision: 100000 stays
     plain and 1000000 becomes 1e+06. */
  printf("[%g] [%g] [%g] [%g] [%g] [%g]\n", 100000.0, 1000000.0, 0.0001, 0.00001, 123456789.0, 1.0 / 3);
  printf("[%.3g] [%.10g] [%#g] [%G] [%g] [%g]\n", 3.14159, 2.0 / 3, 1.0, 1e-10, 0.0, -0.0);
  printf("[%.17g] [%.17g] [%.17g]\n", 0.1, 1e23, 5e-324);
  printf("[%f] [%e] [%g]\n", 1.0 / 0.0, -1.0 / 0.0, 1e308 * 10);
  printf("[%.20f]\n", 0.1);
  /* Rounding works on the stored binary value: 2.675 lies slightly below its decimal form, so it
     prints as 2.67. */
  printf("[%5.1f] [%5.1f] [%.2f] [%.2f]\n", 0.25, 0.35, 2.675, 1.005);
  {
    char buf[8];
    /* n is 16, the length wanted, while buf holds the seven characters that fit. */
    int n = snprintf(buf, sizeof buf, "%s", "truncated output");
    printf("[%s] %d\n", buf, n);
  }
  return 0;
}
