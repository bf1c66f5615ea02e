/* Compound assignment and increments on double in every kind of lvalue. */
#include "kout.h"

static double vals[] = {0.0, -0.0, 1.0, -1.5, 0.1, 3.25, 1e10, -2.5e-5, 123456.789, 7.0};
#define N (int)(sizeof vals / sizeof vals[0])

double g;
double garr[4];
struct holder { char c; double m; short s; } gs;

/* Returning the pointer unchanged makes the store below go through the result of a call. */
double *pick(double *p) { return p; }

void show(const char *what, double v) {
  out_s(what);
  putchar(' ');
  out_d(v);
  putchar('\n');
}

int main(void) {
  int i, j;
  double loc, larr[3], *p;
  struct holder ls, *hp = &ls;

  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) {
      double a = vals[i], b = vals[j];
      /* The sum of the indexes selects a global, an array element, a struct member or a local as
         the target. */
      switch ((i + j) % 6) {
        case 0: p = &g; break;
        case 1: p = &garr[j & 3]; break;
        case 2: p = &gs.m; break;
        case 3: p = &loc; break;
        case 4: p = &hp->m; break;
        default: p = larr + 1; break;
      }
      *pick(p) = a;
      *p += b;
      show("+=", *p);
      *p = a;
      *p -= b;
      show("-=", *p);
      *p = a;
      *p *= b;
      show("*=", *p);
      /* -0.0 also compares equal to 0, so both zeros are skipped as divisors. */
      if (b != 0) { *p = a; *p /= b; show("/=", *p); }
      *p = a;
      show("++", ++*p);
      show("post--", (*p)--);
      show("after", *p);
      /* One number holds four comparisons: less prints 1101, equal 110 and greater 1. */
      out_kv("cmp", (a < b) * 1000 + (a <= b) * 100 + (a == b) * 10 + (a != b));
    }
  /* Nothing assigns the members beside gs.m, so both must still be zero. */
  out_kv("gs.c", gs.c);
  out_kv("gs.s", gs.s);
  return 0;
}
