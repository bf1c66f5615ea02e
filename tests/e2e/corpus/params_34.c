/* Routines with 30 and more parameters of mixed types, called directly, through a pointer and from a routine with as many parameters. */
#include <stdio.h>
/* Checks that 34 arguments of mixed types arrive in the right places and with the right values.
   This function prints each parameter as it received it and folds them all into one weighted sum,
   which it returns. It is reached in three ways: straight from main, through g34, which passes on
   every argument raised by one, and through the pointer pf. Each call therefore gives two lines,
   the row of parameters and then the sum printed by main. */
static double f34(int p0, signed char p1, float p2, double p3, unsigned long long p4, short p5, char p6, unsigned short p7, unsigned p8, long long p9, int p10, signed char p11, float p12, double p13, unsigned long long p14, short p15, char p16, unsigned short p17, unsigned p18, long long p19, int p20, signed char p21, float p22, double p23, unsigned long long p24, short p25, char p26, unsigned short p27, unsigned p28, long long p29, int p30, signed char p31, float p32, double p33) {
  double s = 0;
  /* The weight rises by one per parameter and the running sum is scaled each time, so two swapped
     arguments change the total. After p0 = 1382782102 and p1 = 24 it is 1382782102 * 1.0009 + 24 *
     2. */
  s = s * 1.0009 + (double)p0 * 1;
  /* Printing the index beside the value shows which parameter went wrong, which the sum alone
     can't. Six significant digits are kept, so p0 appears as 1.38278e+09. */
  printf("%d:%.6g ", 0, (double)p0);
  s = s * 1.0009 + (double)p1 * 2;
  printf("%d:%.6g ", 1, (double)p1);
  /* The prototype has main's double constant converted to float before the call, so this is the
     float nearest to 52.443, widened again. */
  s = s * 1.0009 + (double)p2 * 3;
  printf("%d:%.6g ", 2, (double)p2);
  s = s * 1.0009 + (double)p3 * 4;
  printf("%d:%.6g ", 3, (double)p3);
  /* A double holds 53 significant bits, so a 64-bit value this large is rounded here; a change in
     its lowest bits alone may not show. */
  s = s * 1.0009 + (double)p4 * 5;
  printf("%d:%.6g ", 4, (double)p4);
  s = s * 1.0009 + (double)p5 * 6;
  printf("%d:%.6g ", 5, (double)p5);
  /* Plain char may be signed or unsigned: the argument -95 prints as -95 where it is signed and as
     161 where it is not. */
  s = s * 1.0009 + (double)p6 * 7;
  printf("%d:%.6g ", 6, (double)p6);
  s = s * 1.0009 + (double)p7 * 8;
  printf("%d:%.6g ", 7, (double)p7);
  /* Main passes 3747390254, above INT_MAX, so a signed reading of these 32 bits would print a
     negative number. */
  s = s * 1.0009 + (double)p8 * 9;
  printf("%d:%.6g ", 8, (double)p8);
  s = s * 1.0009 + (double)p9 * 10;
  printf("%d:%.6g ", 9, (double)p9);
  s = s * 1.0009 + (double)p10 * 11;
  printf("%d:%.6g ", 10, (double)p10);
  s = s * 1.0009 + (double)p11 * 12;
  printf("%d:%.6g ", 11, (double)p11);
  s = s * 1.0009 + (double)p12 * 13;
  printf("%d:%.6g ", 12, (double)p12);
  s = s * 1.0009 + (double)p13 * 14;
  printf("%d:%.6g ", 13, (double)p13);
  s = s * 1.0009 + (double)p14 * 15;
  printf("%d:%.6g ", 14, (double)p14);
  s = s * 1.0009 + (double)p15 * 16;
  printf("%d:%.6g ", 15, (double)p15);
  s = s * 1.0009 + (double)p16 * 17;
  printf("%d:%.6g ", 16, (double)p16);
  /* The value 53732 needs zero extension; extended by its sign it would arrive as -11804. */
  s = s * 1.0009 + (double)p17 * 18;
  printf("%d:%.6g ", 17, (double)p17);
  s = s * 1.0009 + (double)p18 * 19;
  printf("%d:%.6g ", 18, (double)p18);
  s = s * 1.0009 + (double)p19 * 20;
  printf("%d:%.6g ", 19, (double)p19);
  s = s * 1.0009 + (double)p20 * 21;
  printf("%d:%.6g ", 20, (double)p20);
  s = s * 1.0009 + (double)p21 * 22;
  printf("%d:%.6g ", 21, (double)p21);
  s = s * 1.0009 + (double)p22 * 23;
  printf("%d:%.6g ", 22, (double)p22);
  s = s * 1.0009 + (double)p23 * 24;
  printf("%d:%.6g ", 23, (double)p23);
  s = s * 1.0009 + (double)p24 * 25;
  printf("%d:%.6g ", 24, (double)p24);
  s = s * 1.0009 + (double)p25 * 26;
  printf("%d:%.6g ", 25, (double)p25);
  s = s * 1.0009 + (double)p26 * 27;
  printf("%d:%.6g ", 26, (double)p26);
  s = s * 1.0009 + (double)p27 * 28;
  printf("%d:%.6g ", 27, (double)p27);
  s = s * 1.0009 + (double)p28 * 29;
  printf("%d:%.6g ", 28, (double)p28);
  s = s * 1.0009 + (double)p29 * 30;
  printf("%d:%.6g ", 29, (double)p29);
  s = s * 1.0009 + (double)p30 * 31;
  printf("%d:%.6g ", 30, (double)p30);
  s = s * 1.0009 + (double)p31 * 32;
  printf("%d:%.6g ", 31, (double)p31);
  s = s * 1.0009 + (double)p32 * 33;
  printf("%d:%.6g ", 32, (double)p32);
  s = s * 1.0009 + (double)p33 * 34;
  printf("%d:%.6g ", 33, (double)p33);
  /* Ends the row before returning, so the total that main prints starts on a line of its own. */
  printf("\n");
  return s;
}
/* Takes the same parameter list as the routine it calls, so it has to read its own incoming
   arguments while it builds a second full set. */
static double g34(int p0, signed char p1, float p2, double p3, unsigned long long p4, short p5, char p6, unsigned short p7, unsigned p8, long long p9, int p10, signed char p11, float p12, double p13, unsigned long long p14, short p15, char p16, unsigned short p17, unsigned p18, long long p19, int p20, signed char p21, float p22, double p23, unsigned long long p24, short p25, char p26, unsigned short p27, unsigned p28, long long p29, int p30, signed char p31, float p32, double p33) {
  /* Narrow types are promoted to int for the addition and cast back: p5 goes from 20471 to 20472
     as a short. None of main's values is the largest of its type, so no integer wraps. */
  return f34((int)(p0 + 1), (signed char)(p1 + 1), (float)(p2 + 1), (double)(p3 + 1), (unsigned long long)(p4 + 1), (short)(p5 + 1), (char)(p6 + 1), (unsigned short)(p7 + 1), (unsigned)(p8 + 1), (long long)(p9 + 1), (int)(p10 + 1), (signed char)(p11 + 1), (float)(p12 + 1), (double)(p13 + 1), (unsigned long long)(p14 + 1), (short)(p15 + 1), (char)(p16 + 1), (unsigned short)(p17 + 1), (unsigned)(p18 + 1), (long long)(p19 + 1), (int)(p20 + 1), (signed char)(p21 + 1), (float)(p22 + 1), (double)(p23 + 1), (unsigned long long)(p24 + 1), (short)(p25 + 1), (char)(p26 + 1), (unsigned short)(p27 + 1), (unsigned)(p28 + 1), (long long)(p29 + 1), (int)(p30 + 1), (signed char)(p31 + 1), (float)(p32 + 1), (double)(p33 + 1));
}
/* The parameter list must match f34 type for type, since a call through an incompatible function
   type is undefined. */
static double (*pf)(int, signed char, float, double, unsigned long long, short, char, unsigned short, unsigned, long long, int, signed char, float, double, unsigned long long, short, char, unsigned short, unsigned, long long, int, signed char, float, double, unsigned long long, short, char, unsigned short, unsigned, long long, int, signed char, float, double) = f34;
int main(void) {
  /* The call is an argument of printf, so its row of parameters is written before the total. */
  printf("%.6e\n", f34(1382782102, 24, 52.443, -92.635, 6883593914370898625ULL, 20471, -95, 35743, 3747390254U, -1051743353292576502LL, 983066218, 69, 60.673, 37.138, 7834319822419845881ULL, -23897, -8, 53732, 3456510285U, -2812189132123864696LL, 1938632292, 50, 80.553, 65.581, 6647829570980749234ULL, 24573, -51, 3725, 2720769239U, 1002108428547527297LL, -1633871385, 28, 76.016, 5.053));
  /* Same arguments as the direct call, but the row shows each value one higher, as far as six
     digits reveal it. */
  printf("%.6e\n", g34(1382782102, 24, 52.443, -92.635, 6883593914370898625ULL, 20471, -95, 35743, 3747390254U, -1051743353292576502LL, 983066218, 69, 60.673, 37.138, 7834319822419845881ULL, -23897, -8, 53732, 3456510285U, -2812189132123864696LL, 1938632292, 50, 80.553, 65.581, 6647829570980749234ULL, 24573, -51, 3725, 2720769239U, 1002108428547527297LL, -1633871385, 28, 76.016, 5.053));
  /* Must print the same two lines as the first call, since pf still points to f34. */
  printf("%.6e\n", pf(1382782102, 24, 52.443, -92.635, 6883593914370898625ULL, 20471, -95, 35743, 3747390254U, -1051743353292576502LL, 983066218, 69, 60.673, 37.138, 7834319822419845881ULL, -23897, -8, 53732, 3456510285U, -2812189132123864696LL, 1938632292, 50, 80.553, 65.581, 6647829570980749234ULL, 24573, -51, 3725, 2720769239U, 1002108428547527297LL, -1633871385, 28, 76.016, 5.053));
  return 0;
}
