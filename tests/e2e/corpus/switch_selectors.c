/* switch on signed and unsigned char, short, long long, plain char with fall through, case ranges, dense tables near 0x80000000. */
#include <stdio.h>
static int sc(signed char c) { switch (c) { case -128: return 1; case -1: return 2; case 0: return 3; case 127: return 4; case 'a': return 5; default: return 0; } }
/* The selector promotes to a non-negative int, so a byte of all ones matches 255 and not -1. */
static int uc(unsigned char c) { switch (c) { case 255: return 1; case 128: return 2; case 0: return 3; case 1 ... 10: return 4; default: return 9; } }
static int ss(short s) { switch (s) { case -32768: return 1; case -300: return 2; case 300: return 3; case 32767: return 4; case -2: case -3: return 5; default: return 0; } }
static int us(unsigned short s) { switch (s) { case 65535: return 1; case 32768: return 2; case 1: return 3; default: return 0; } }
/* Several labels agree in one 32-bit half, such as 1 and 0x100000001, so neither half alone
   decides the case. */
static int ll(long long v) { switch (v) { case 0: return 1; case -1: return 2; case 0x100000000LL: return 3; case -0x100000000LL: return 4;
  case 0x7fffffffffffffffLL: return 5; case 1: return 6; case 0x100000001LL: return 7; case 2: case 3: case 4: case 5: case 6: return 8; default: return 0; } }
/* All ones in 64 bits and all ones in the low 32 bits are different cases here. */
static int ull(unsigned long long v) { switch (v) { case 0xffffffffffffffffULL: return 1; case 0x8000000000000000ULL: return 2; case 0xffffffffULL: return 3; case 10: return 4; case 11: return 5; case 12: return 6; case 13: return 7; default: return 0; } }
/* The gap at 8 has no label and must give -1 like the values outside the range. */
static int dense(int v) { switch (v) { case 0: return 10; case 1: return 11; case 2: return 12; case 3: return 13; case 4: return 14; case 5: return 15; case 6: return 16; case 7: return 17; case 9: return 19; default: return -1; } }
static int udense(unsigned v) { switch (v) { case 0x80000000u: return 1; case 0x80000001u: return 2; case 0x80000002u: return 3; case 0x80000003u: return 4; case 0x80000004u: return 5; case 0x80000005u: return 6; default: return 0; } }
/* 'a' counts twice by falling into 'b'. The label '\xff' has type-dependent value just as c does,
   so it matches whether char is signed or unsigned. */
static int chr(char c) { int r = 0; switch (c) { case 'a': r++; case 'b': r++; break; case '\xff': r = 50; break; default: r = -1; } return r; }
int main(void) {
  long t = 0;
  /* The range spans more than 256 values, so the casts produce every 8-bit pattern. For i = -1 the
     three calls add 2 + 7 + 50. */
  for (int i = -200; i < 300; i++) t = t * 3 + sc((signed char)i) + uc((unsigned char)i) * 7 + chr((char)i);
  printf("%ld\n", t); t = 0;
  int svals[] = {-32768, -32767, -300, -3, -2, -1, 0, 300, 32767, 32768, 65535, 65536, 70000};
  /* The casts make one int two selectors: 65535 reaches ss as -1 and gives 0, but reaches us
     unchanged and gives 1. */
  for (unsigned i = 0; i < sizeof svals / sizeof *svals; i++) printf("%d:%d,%d ", svals[i], ss((short)svals[i]), us((unsigned short)svals[i]));
  printf("\n");
  /* The entry 0x8000000000000000ULL is stored as the most negative long long; ll gives 0 for it,
     and ull, converting it back, gives 2. 0x200000001 matches no label in either. */
  long long lvals[] = {0, -1, 1, 2, 6, 7, 0x100000000LL, -0x100000000LL, 0x7fffffffffffffffLL, 0x100000001LL, 0x200000001LL, 0xffffffffLL, -0x7fffffffffffffffLL - 1, 0x8000000000000000ULL, 10, 13, 14};
  for (unsigned i = 0; i < sizeof lvals / sizeof *lvals; i++) printf("%d,%d ", ll(lvals[i]), ull(lvals[i]));
  printf("\n");
  for (int i = -2; i < 12; i++) printf("%d ", dense(i));
  /* The unsigned counter crosses from 0x7fffffff to 0x80000000 and ends two past the last label,
     printing 0 0 1 2 3 4 5 6 0 0. */
  for (unsigned u = 0x7ffffffe; u != 0x80000008u; u++) printf("%d ", udense(u));
  printf("\n");
  return 0;
}
