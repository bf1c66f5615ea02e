// Initializer-list constructors and std::initializer_list objects reached
// through the other forms of list-initialization: default member
// initializers, mem-initializers, new-expressions and functional casts.
#include <initializer_list>
#include <stdio.h>
int k = 3;
struct Bag { int n, s; Bag(std::initializer_list<int> l) : n((int)l.size()), s(0) { for (int x : l) s = s * 10 + x; } Bag(int a, int b) : n(-a), s(-b) {} };
struct S { std::initializer_list<int> l = {1, 2}; int r; S() : r(0) { std::initializer_list<int> m{k, k + 1}; for (int x : m) r += x; } };
struct T { Bag b; Bag c{k, 4}; T(int a) : b{a, a + 1, 9} {} };
int main() {
  S s; T t(5);
  Bag* p = new Bag{7, 8};
  Bag* q = new Bag(7, 8);
  int f = Bag{k, 2}.s + Bag(k, 2).s;
  printf("%d %d | %d %d %d %d | %d %d %d %d | %d\n", *s.l.begin(), s.r, t.b.n, t.b.s, t.c.n, t.c.s, p->n, p->s, q->n, q->s, f);
  delete p; delete q;
  return 0;
}
