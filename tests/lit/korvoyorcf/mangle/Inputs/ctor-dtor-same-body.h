/*
 * Gives both units three base classes: one with out-of-line members, one inline, one with a
 * virtual base.
 */
#include <stdio.h>
struct Plain {
  int v;
  Plain(int k);
  ~Plain();
};
struct Inline {
  int w;
  Inline(int k) : w(k * 2) { printf("Inline %d\n", w); }
  ~Inline() { printf("~Inline %d\n", w); }
};
struct Shared { int s; Shared() : s(5) {} };
struct Diamond : virtual Shared {
  int d;
  Diamond(int k);
};
int other_unit();
