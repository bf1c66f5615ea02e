// T&{...} where T& refers to a class: a temporary of the class is
// copy-list-initialized from the list (an aggregate's members, nested
// braces for member aggregates, a constructor's arguments, empty braces)
// and bound to the reference until the end of the full-expression.
#include <stdio.h>
struct P { int a, b; };
struct R { P p; int z; };
struct Q {
  Q(int x, int y) : s(x + y) { printf("Q(%d,%d)\n", x, y); }
  ~Q() { printf("~Q %d\n", s); }
  int s;
};
typedef const P& CP;
typedef P&& RP;
typedef const R& CR;
typedef const Q& CQ;
typedef Q&& RQ;
typedef const int& CI;
int take(const P& p) { return p.a * 10 + p.b; }
int take_q(const Q& q) { return q.s; }
int main() {
  printf("%d %d %d\n", CP{1, 2}.b, RP{5, 6}.a, CP{{1}, 2}.a);
  printf("%d %d\n", CP{}.a, CR{{3, 4}, 5}.p.b + CR{{3, 4}, 5}.z);
  printf("%d\n", take(CP{7, 8}));
  printf("%d\n", CQ{3, 4}.s);
  printf("%d\n", take_q(RQ{10, 20}));
  printf("%d\n", CI{} + CI{7});
  return 0;
}
