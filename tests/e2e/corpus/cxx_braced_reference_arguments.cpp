// Braced lists bound to reference parameters and references: the list initializes a
// temporary of the referenced type (an aggregate, a class through its
// constructor, a scalar), which lives until the call's full expression
// ends; overloads by reference are chosen as for values.
#include <stdio.h>

struct P { int a, b; };
struct Q {
  int a;
  Q(int x, int y) : a(x + y) { printf("Q(%d,%d)\n", x, y); }
  ~Q() { printf("~Q %d\n", a); }
};
int f(const P& p) { return p.a * 10 + p.b; }
int g(const Q& q) { return q.a; }
int h(const int& i) { return i + 1; }
int k(P&& p) {
  p.b += 100;
  return p.b;
}
const P& same(const P& p) { return p; }
int both(const P& p, const Q& q) { return p.a + q.a; }

int main() {
  printf("%d\n", f({1, 2}));
  printf("%d\n", g({3, 4}));
  printf("%d %d\n", h({5}), h({}));
  printf("%d\n", k({6, 7}));
  printf("%d\n", same({8, 9}).b);
  printf("%d\n", both({1, 1}, {2, 2}));
  printf("%d\n", f({}));
  // References declared with a braced list bind to its temporary, which
  // lives as long as the reference.
  const P& r = {1, 2};
  const int& i = {4};
  P&& rr = {5, 6};
  const Q& rq = {7, 8};
  printf("%d %d %d %d\n", r.b, i, rr.a, rq.a);
  return 0;
}
