/* Conversions from unsigned char to every arithmetic type by cast, assignment, parameter, return and initialiser. */
#include "kout.h"

/* 254 and 255 are the entries above 127, where an 8-bit signed char cannot hold the value and the
   byte's top bit matters. */
static unsigned char vals[] = {0U, 1U, 2U, 7U, 100U, 254U, 255U};
/* The cast makes the element count an int, so the loop test in main compares two signed values. */
#define N (int)(sizeof vals / sizeof vals[0])

/* Every target type gets the same trio: a global that main assigns to, a ret_ function that
   converts in its return statement, and a par_ function whose argument is converted by the caller. */
signed char g_schar;
/* v arrives as unsigned char and is narrowed on the way out; with the usual wrapping, 254 becomes
   -2 and 255 becomes -1. */
signed char ret_schar(unsigned char v) { return v; }
/* The prototype makes the call itself convert, so the body only hands back a value that is already
   a signed char. */
signed char par_schar(signed char v) { return v; }
unsigned char g_uchar;
unsigned char ret_uchar(unsigned char v) { return v; }
unsigned char par_uchar(unsigned char v) { return v; }
short g_short;
short ret_short(unsigned char v) { return v; }
short par_short(short v) { return v; }
unsigned short g_ushort;
unsigned short ret_ushort(unsigned char v) { return v; }
unsigned short par_ushort(unsigned short v) { return v; }
/* From here on the targets are wide enough that the numeric value must survive: 255 stays 255, so
   the byte has to be zero-extended. */
int g_int;
int ret_int(unsigned char v) { return v; }
int par_int(int v) { return v; }
unsigned int g_uint;
unsigned int ret_uint(unsigned char v) { return v; }
unsigned int par_uint(unsigned int v) { return v; }
long g_long;
long ret_long(unsigned char v) { return v; }
long par_long(long v) { return v; }
unsigned long g_ulong;
unsigned long ret_ulong(unsigned char v) { return v; }
unsigned long par_ulong(unsigned long v) { return v; }
long long g_llong;
long long ret_llong(unsigned char v) { return v; }
long long par_llong(long long v) { return v; }
unsigned long long g_ullong;
unsigned long long ret_ullong(unsigned char v) { return v; }
unsigned long long par_ullong(unsigned long long v) { return v; }
/* Small integers up to 255 are exact in float and double, so no rounding can show up in these
   results. */
float g_float;
float ret_float(unsigned char v) { return v; }
float par_float(float v) { return v; }
double g_double;
double ret_double(unsigned char v) { return v; }
double par_double(double v) { return v; }

int main(void) {
  int i;
  for (i = 0; i < N; ++i) {
    /* The blocks below read v but never change it, so each target type starts from the same input. */
    unsigned char v = vals[i];
    out_kv("#", i);
    {
      /* In this and the following blocks a is converted by a cast, b by a later assignment and c
         by its initializer. */
      signed char a = (signed char)v;
      signed char b;
      signed char c = v;
      b = v;
      /* The global has static storage, so this store checks conversion into a different kind of
         object than the locals. */
      g_schar = v;
      /* The six columns are cast, assignment, initializer, parameter, return and global, and they
         must agree within a row. */
      out_i((long long)(a)); putchar(' ');
      out_i((long long)(b)); putchar(' ');
      out_i((long long)(c)); putchar(' ');
      out_i((long long)(par_schar(v))); putchar(' ');
      out_i((long long)(ret_schar(v))); putchar(' ');
      out_i((long long)(g_schar)); putchar('\n');
    }
    {
      /* Source and target types are the same here, so the row must show the input unchanged. */
      unsigned char a = (unsigned char)v;
      unsigned char b;
      unsigned char c = v;
      b = v;
      g_uchar = v;
      out_i((long long)(a)); putchar(' ');
      out_i((long long)(b)); putchar(' ');
      out_i((long long)(c)); putchar(' ');
      out_i((long long)(par_uchar(v))); putchar(' ');
      out_i((long long)(ret_uchar(v))); putchar(' ');
      out_i((long long)(g_uchar)); putchar('\n');
    }
    {
      /* Sign-extending the byte by mistake would turn 255 into -1 here. */
      short a = (short)v;
      short b;
      short c = v;
      b = v;
      g_short = v;
      out_i((long long)(a)); putchar(' ');
      out_i((long long)(b)); putchar(' ');
      out_i((long long)(c)); putchar(' ');
      out_i((long long)(par_short(v))); putchar(' ');
      out_i((long long)(ret_short(v))); putchar(' ');
      out_i((long long)(g_short)); putchar('\n');
    }
    {
      /* The same mistake would show as 65535 with a 16-bit unsigned short. */
      unsigned short a = (unsigned short)v;
      unsigned short b;
      unsigned short c = v;
      b = v;
      g_ushort = v;
      out_i((long long)(a)); putchar(' ');
      out_i((long long)(b)); putchar(' ');
      out_i((long long)(c)); putchar(' ');
      out_i((long long)(par_ushort(v))); putchar(' ');
      out_i((long long)(ret_ushort(v))); putchar(' ');
      out_i((long long)(g_ushort)); putchar('\n');
    }
    {
      int a = (int)v;
      int b;
      int c = v;
      b = v;
      g_int = v;
      out_i((long long)(a)); putchar(' ');
      out_i((long long)(b)); putchar(' ');
      out_i((long long)(c)); putchar(' ');
      out_i((long long)(par_int(v))); putchar(' ');
      out_i((long long)(ret_int(v))); putchar(' ');
      out_i((long long)(g_int)); putchar('\n');
    }
    {
      unsigned int a = (unsigned int)v;
      unsigned int b;
      unsigned int c = v;
      b = v;
      g_uint = v;
      /* The unsigned types of int width and up go through out_u with an unsigned long long, so a
         wrongly sign-extended value would show as a huge number instead of a negative one. */
      out_u((unsigned long long)(a)); putchar(' ');
      out_u((unsigned long long)(b)); putchar(' ');
      out_u((unsigned long long)(c)); putchar(' ');
      out_u((unsigned long long)(par_uint(v))); putchar(' ');
      out_u((unsigned long long)(ret_uint(v))); putchar(' ');
      out_u((unsigned long long)(g_uint)); putchar('\n');
    }
    {
      /* long is 32 or 64 bits wide depending on the target; the printed value is the same either
         way because it is widened to long long first. */
      long a = (long)v;
      long b;
      long c = v;
      b = v;
      g_long = v;
      out_i((long long)(a)); putchar(' ');
      out_i((long long)(b)); putchar(' ');
      out_i((long long)(c)); putchar(' ');
      out_i((long long)(par_long(v))); putchar(' ');
      out_i((long long)(ret_long(v))); putchar(' ');
      out_i((long long)(g_long)); putchar('\n');
    }
    {
      unsigned long a = (unsigned long)v;
      unsigned long b;
      unsigned long c = v;
      b = v;
      g_ulong = v;
      out_u((unsigned long long)(a)); putchar(' ');
      out_u((unsigned long long)(b)); putchar(' ');
      out_u((unsigned long long)(c)); putchar(' ');
      out_u((unsigned long long)(par_ulong(v))); putchar(' ');
      out_u((unsigned long long)(ret_ulong(v))); putchar(' ');
      out_u((unsigned long long)(g_ulong)); putchar('\n');
    }
    {
      /* Where registers are 32 bits wide, the upper half of this value has to be cleared
         explicitly. */
      long long a = (long long)v;
      long long b;
      long long c = v;
      b = v;
      g_llong = v;
      out_i((long long)(a)); putchar(' ');
      out_i((long long)(b)); putchar(' ');
      out_i((long long)(c)); putchar(' ');
      out_i((long long)(par_llong(v))); putchar(' ');
      out_i((long long)(ret_llong(v))); putchar(' ');
      out_i((long long)(g_llong)); putchar('\n');
    }
    {
      unsigned long long a = (unsigned long long)v;
      unsigned long long b;
      unsigned long long c = v;
      b = v;
      g_ullong = v;
      out_u((unsigned long long)(a)); putchar(' ');
      out_u((unsigned long long)(b)); putchar(' ');
      out_u((unsigned long long)(c)); putchar(' ');
      out_u((unsigned long long)(par_ullong(v))); putchar(' ');
      out_u((unsigned long long)(ret_ullong(v))); putchar(' ');
      out_u((unsigned long long)(g_ullong)); putchar('\n');
    }
    {
      /* The byte is promoted as a nonnegative integer, so 255 has to become 255.0 and not -1.0. */
      float a = (float)v;
      float b;
      float c = v;
      b = v;
      g_float = v;
      out_f(a); putchar(' ');
      out_f(b); putchar(' ');
      out_f(c); putchar(' ');
      out_f(par_float(v)); putchar(' ');
      out_f(ret_float(v)); putchar(' ');
      out_f(g_float); putchar('\n');
    }
    {
      double a = (double)v;
      double b;
      double c = v;
      b = v;
      g_double = v;
      /* The double results are passed without a cast, unlike the integer rows, which are widened
         to a common type. */
      out_d(a); putchar(' ');
      out_d(b); putchar(' ');
      out_d(c); putchar(' ');
      out_d(par_double(v)); putchar(' ');
      out_d(ret_double(v)); putchar(' ');
      out_d(g_double); putchar('\n');
    }
  }
  return 0;
}
