/* Switch statements: dense, sparse, negative and char cases, fall through,
   default in the middle, nested, long long and unsigned selectors. */
#include "kout.h"

int dense(int x) {
  switch (x) {
    case 0: return 10;
    case 1: return 11;
    case 2:
    case 3: return 23;
    /* There is no break here: x becomes 104 and runs on into case 5, which returns 109. That is
       also the program's exit status. */
    case 4: x += 100;
    case 5: return x + 5;
    case 6: return 16;
    case 7: return 17;
  }
  return -1;
}

int sparse(int x) {
  switch (x) {
    case -1000000: return 1;
    case -5: return 2;
    /* The position of default does not matter; it is taken only when no label matches, as for 0
       and 18 in the probes. */
    default: return 3;
    case 17: return 4;
    case 4096: return 5;
    case 2147483647: return 6;
  }
}

int chars(char c) {
  int n = 0;
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': n = 1; break;
    case '0' ... '9': n = 2; break;
    /* A space sets 3 and falls into default, giving 13, while any other unlisted character gives
       10. */
    case ' ': n = 3;
    default: n += 10;
  }
  return n;
}

/* The comparison must use all 64 bits: 0x100000001 shares its low half with 1 and its high half
   with 0x100000000, yet must return 0. */
int wide(long long v) {
  switch (v) {
    case 0x100000000LL: return 1;
    case -0x100000000LL: return 2;
    case 1: return 3;
    default: return 0;
  }
}

int unsigned_sel(unsigned u) {
  switch (u) {
    case 0xFFFFFFFFu: return 7;
    case 0x80000000u: return 8;
    case 3: return 9;
  }
  return 0;
}

/* With a = 1 and b = 2 the inner switch sets 12 and continues into its own default, giving 112;
   the break after it ends the outer case. */
int nested(int a, int b) {
  int r = 0;
  switch (a) {
    case 1:
      switch (b) {
        case 1: r = 11; break;
        case 2: r = 12; /* fall into the outer case 2 */
        default: r += 100; break;
      }
      break;
    case 2: {
      int i;
      for (i = 0; i < b; ++i) {
        if (i == 3) break; /* leaves the loop, not the switch */
        r += i;
      }
      r += 1000;
      break;
    }
    default: r = -1;
  }
  return r;
}

int main(void) {
  int i;
  const char *s = "a1 x9e?";
  for (i = -2; i < 10; ++i) out_kv("dense", dense(i));
  {
    int probe[] = {-1000000, -5, 0, 17, 4096, 2147483647, 18};
    for (i = 0; i < 7; ++i) out_kv("sparse", sparse(probe[i]));
  }
  for (i = 0; s[i]; ++i) out_kv("char", chars(s[i]));
  out_kv("wide", wide(0x100000000LL) * 1000 + wide(-0x100000000LL) * 100 + wide(1) * 10 + wide(0x100000001LL));
  /* Each result fills one decimal digit, so the line shows 789. */
  out_kv("uns", unsigned_sel(0xFFFFFFFFu) * 100 + unsigned_sel(0x80000000u) * 10 + unsigned_sel(3));
  /* nested(2, 7) adds 0 + 1 + 2, leaves the loop at 3 and returns 1003. */
  for (i = 0; i < 4; ++i) out_kv("nested", nested(i % 3, i + 1) + nested(2, 7));
  return dense(4);
}
