/* <float.h> and <iso646.h>: the limits of IEEE single and double (long
   double is double on this target), and the alternative operator
   spellings. */
#include <float.h>
#include <iso646.h>
#include <stdio.h>

int main(void) {
  int a = 6, b = 3, c = 0;
  float f = FLT_MAX;
  double one_eps = 1.0 + DBL_EPSILON;
  printf("radix %d mant %d %d %d dig %d %d %d\n", FLT_RADIX, FLT_MANT_DIG, DBL_MANT_DIG, LDBL_MANT_DIG, FLT_DIG,
         DBL_DIG, LDBL_DIG);
  printf("exp %d %d %d %d / %d %d %d %d\n", FLT_MIN_EXP, FLT_MAX_EXP, FLT_MIN_10_EXP, FLT_MAX_10_EXP, DBL_MIN_EXP,
         DBL_MAX_EXP, DBL_MIN_10_EXP, DBL_MAX_10_EXP);
  /* 9 significant digits identify a float uniquely and 17 a double, so a limit off by one bit
     would show. */
  printf("flt %.9g %.9g %.9g\n", (double)FLT_MAX, (double)FLT_MIN, (double)FLT_EPSILON);
  printf("dbl %.17g %.17g %.17g\n", DBL_MAX, DBL_MIN, DBL_EPSILON);
  printf("ldbl %.17g %.17g\n", (double)LDBL_MAX, (double)LDBL_EPSILON);
  printf("eval %d decimal %d rounds %d\n", FLT_EVAL_METHOD, DECIMAL_DIG, FLT_ROUNDS);
  /* Half of epsilon is a tie between 1 and the next double, and goes to the even 1.0. */
  printf("epsilon is the step: %d %d\n", one_eps > 1.0, 1.0 + DBL_EPSILON / 2 == 1.0);
  printf("FLT_MAX * 2 overflows: %d\n", f * 2.0f > f);
  /* With 6 and 3: bitand 2, bitor 7, xor 5, and compl 6 is -7. */
  printf("and %d or %d not %d bitand %d bitor %d xor %d compl %d not_eq %d\n", a and b, c or b, not c, a bitand b,
         a bitor b, a xor b, compl a, a not_eq b);
  /* The three assignments give 6 & 5 = 4, 3 | 8 = 11 and 0 ^ 7 = 7. */
  a and_eq 5;
  b or_eq 8;
  c xor_eq 7;
  printf("assign %d %d %d\n", a, b, c);
  return 0;
}
