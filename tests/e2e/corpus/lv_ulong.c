/* Compound assignment and increments on unsigned long in every kind of lvalue. */
#include "kout.h"

/* The two largest values sit at the 32-bit edge, so results depend on the width of long:
   4294967295 + 1 is 0 with 32 bits and 4294967296 with 64. */
static unsigned long vals[] = {0U, 1U, 2U, 7U, 12345U, 65535U, 4294967295U, 2147483648U};
#define N (int)(sizeof vals / sizeof vals[0])

unsigned long g;
unsigned long garr[4];
struct holder { char c; unsigned long m; short s; } gs;

unsigned long *pick(unsigned long *p) { return p; }

void show(const char *what, unsigned long v) {
  out_s(what);
  putchar(' ');
  /* Widening to unsigned long long keeps the value whatever the width of long. */
  out_u((unsigned long long)(v));
  putchar('\n');
}

int main(void) {
  int i, j;
  unsigned long loc, larr[3], *p;
  struct holder ls, *hp = &ls;

  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) {
      unsigned long a = vals[i], b = vals[j];
      /* Pairs with the same i + j share a storage kind; i = 3, j = 7 gives 10 % 6 = 4, the member
         reached through hp. */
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
      /* When a < b the result wraps, so 0 - 1 gives the largest unsigned long. */
      show("-=", *p);
      *p = a;
      *p *= b;
      show("*=", *p);
      /* *p is reloaded before %= because /= has already replaced a with the quotient. */
      if (b != 0) { *p = a; *p /= b; show("/=", *p); *p = a; *p %= b; show("%=", *p); }
      *p = a;
      *p &= b;
      show("&=", *p);
      *p = a;
      *p |= b;
      show("|=", *p);
      *p = a;
      *p ^= b;
      show("^=", *p);
      *p = a;
      *p <<= 0;
      show("<<=0", *p);
      *p = a;
      *p >>= 0;
      show(">>=0", *p);
      *p = a;
      *p <<= 1;
      show("<<=1", *p);
      *p = a;
      *p >>= 1;
      show(">>=1", *p);
      *p = a;
      *p <<= 3;
      show("<<=3", *p);
      *p = a;
      *p >>= 3;
      show(">>=3", *p);
      *p = a;
      *p <<= 5;
      show("<<=5", *p);
      *p = a;
      *p >>= 5;
      show(">>=5", *p);
      *p = a;
      show("++", ++*p);
      /* Each step builds on the value the last one left: a = 7 prints 8, 8, 6, 6 and finally 7. */
      show("post--", (*p)--);
      show("--", --*p);
      show("post++", (*p)++);
      show("after", *p);
      out_kv("cmp", (a < b) * 1000 + (a <= b) * 100 + (a == b) * 10 + (a != b));
    }
  /* These neighbours of gs.m are never assigned, so a store that spills past m would show up as a
     nonzero value. */
  out_kv("gs.c", gs.c);
  out_kv("gs.s", gs.s);
  return 0;
}
