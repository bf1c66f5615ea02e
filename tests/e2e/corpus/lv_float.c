/* Compound assignment and increments on float in every kind of lvalue. */
#include "kout.h"

static float vals[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 3.25f, 1e10f, -2.5e-5f, 123456.789f, 7.0f};
#define N (int)(sizeof vals / sizeof vals[0])

float g;
float garr[4];
struct holder { char c; float m; short s; } gs;

/* Returning the pointer through a call makes the first store of each round go through a function
   result. */
float *pick(float *p) { return p; }

void show(const char *what, float v) {
  out_s(what);
  putchar(' ');
  out_f(v);
  putchar('\n');
}

int main(void) {
  int i, j;
  float loc, larr[3], *p;
  struct holder ls, *hp = &ls;

  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) {
      float a = vals[i], b = vals[j];
      /* The sum picks one of six storage places, so i = 2, j = 3 gives 5 and uses larr + 1. */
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
      /* Both 0.0f and -0.0f compare equal to 0, so neither is used as a divisor. */
      if (b != 0) { *p = a; *p /= b; show("/=", *p); }
      *p = a;
      show("++", ++*p);
      show("post--", (*p)--);
      show("after", *p);
      /* Each comparison is one decimal digit: a < b prints 1101, equal values 110 and a > b just
         1. */
      out_kv("cmp", (a < b) * 1000 + (a <= b) * 100 + (a == b) * 10 + (a != b));
    }
  /* Nothing writes the members around gs.m, so both must still print 0. */
  out_kv("gs.c", gs.c);
  out_kv("gs.s", gs.s);
  return 0;
}
