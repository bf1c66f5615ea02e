// New-expressions of namespace-scope initializers whose aggregate
// initializers have elements computed at run time: each object gets its
// own values, in the order the initializers run (a nested aggregate, a
// new-expression inside a larger expression, a thread-local variable and
// a static data member of a class template too).
#include <stdio.h>

struct P { int a; int b; };
struct R { P p; int c; };
int next_value() { static int n; return ++n; }

P* p = new P{1, next_value()};
P* q = new P{next_value(), 2};
int k = (new P{3, next_value()})->b + 100;
R* r = new R{{next_value(), 5}, next_value()};
thread_local P* t = new P{7, next_value()};
template <class T> struct H { static P* s; };
template <class T> P* H<T>::s = new P{8, next_value()};

int main() {
  printf("%d %d %d %d %d\n", p->a, p->b, q->a, q->b, k);
  printf("%d %d %d\n", r->p.a, r->p.b, r->c);
  printf("%d %d %d %d\n", t->a, t->b, H<int>::s->a, H<int>::s->b);
  return 0;
}
