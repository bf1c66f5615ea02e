/* printf's %a and %A: zeros, normal and subnormal numbers, the precision's
   rounding (half to even, a leading digit that rounds up to 2), a
   precision longer than the digits, widths with blank and zero padding,
   the flags + and #, infinities and NaNs; snprintf's count. */
#include <stdio.h>

int main(void) {
  static const double values[] = {0.0, -0.0, 1.0, 3.0, 0.1, -1.5, 1e300, 4.9406564584124654e-324,
                                  2.2250738585072014e-308, 2.2250738585072009e-308, 255.5, 1.96875};
  static const char *const formats[] = {"[%a]", "[%A]", "[%.0a]", "[%.1a]", "[%.3a]", "[%20.2a]", "[%-12a]",
                                        "[%+a]", "[%#.0a]", "[%012a]", "[% .13a]", "[%.20a]", "[%#-8.0A]"};
  unsigned i, j;
  char buf[8];
  for (i = 0; i < sizeof values / sizeof *values; ++i) {
    for (j = 0; j < sizeof formats / sizeof *formats; ++j) printf(formats[j], values[i]);
    printf("\n");
  }
  printf("[%.0a] [%.0a] [%.0a] [%.1a] [%.2a]\n", 1.5, 2.5, 3.5, 1.03125, 1.0009765625);
  printf("[%a] [%A] [%08a] [%-6a] [%a]\n", 1.0 / 0.0, -1.0 / 0.0, 1.0 / 0.0, -1.0 / 0.0, __builtin_nan(""));
  printf("[%.1000a]\n", 1.0);
  printf("count %d [%s]\n", snprintf(buf, sizeof buf, "%a", 0.1), buf);
  return 0;
}
