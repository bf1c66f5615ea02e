// Aggregate initializers of class temporaries and new-expressions whose
// elements have destructors (no exceptions): built in place, destroyed at
// the end of the full expression or by delete, in reverse order.
#include <stdio.h>

struct A {
  int v;
  A(int x) : v(x) { printf("A(%d)\n", v); }
  A(const A& o) : v(o.v) { printf("A copy(%d)\n", v); }
  ~A() { printf("~A(%d)\n", v); }
};
struct S { A a; A b; int n; };
struct P { A a[2]; S s; };

static int use(const S& s) { return s.a.v + s.b.v + s.n; }
static S pass(S s) { return s; }

int main() {
  S* p = new S{A(1), A(2), 3};
  printf("%d\n", use(*p));
  delete p;
  printf("%d\n", use(S{A(4), A(5), 6}));
  P* q = new P{{A(7), A(8)}, {A(9), A(10), 11}};
  printf("%d\n", q->a[1].v + use(q->s));
  delete q;
  printf("%d %d\n", use(S{A(12), A(13), 14}) + 1, use(pass(S{A(15), A(16), 17})));
  const S& kept = S{A(18), A(19), 20};
  printf("kept %d\n", use(kept));
  return 0;
}
