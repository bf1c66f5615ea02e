// Functional casts with a braced list to a reference type bind the
// reference to a temporary list-initialized from the element (const and
// rvalue references; a class referent is copied); T{...} at the start of
// a statement is an expression.
#include <stdio.h>
typedef const long& CLR;
typedef int&& IRR;
struct P {
  int a;
  int get() const { return a * 10; }
};
typedef const P& CPR;
typedef P&& PRR;
int seen;
struct Q {
  int v;
  void note() const { seen = v; }
};
long twice(CLR v) { return v * 2; }
int main() {
  int x = 3;
  long c = CLR{x};
  int m = IRR{5} + 1;
  P p = {4};
  printf("%ld %d %d %d %ld\n", c, m, CPR{p}.a, CPR{p}.get(), twice(CLR{x}));
  int moved = PRR{p}.a;
  Q{7}.note();
  int{5};
  printf("%d %d %d\n", p.a, seen, moved);
  return 0;
}
