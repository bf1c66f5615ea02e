// Block-scope aggregates built element by element (some element left out
// or run by a constructor) whose members are of classes with virtual
// functions or bases folded to constants: those members get their
// virtual pointers and their bases' parts.
#include <stdio.h>
struct A { constexpr A() : x(4) {} constexpr A(int v) : x(v) {} virtual int f() const { return x; } int x; };
struct P { constexpr P(int v) : p(v) {} int p; };
struct B : P, A { constexpr B(int v) : P(v + 1), A(v) {} int f() const { return x + p; } };
struct N { N() : n(7) {} int n; };
struct M { int k; A a; };
struct Q { B b; N n; A a; };
// A class with a base whose value is all zeros.
struct Z : P { constexpr Z() : P(0) {} };
struct S { int k; Z z; N n; A a; };
int main() {
  M mr[3] = { { 1, A(2) } };
  Q q = { B(5) };
  Q qs[2] = { { B(1), N(), A(3) }, { B(2) } };
  S ss[3] = { { 2, Z(), N(), A() }, { 3 } };
  for (int i = 0; i < 3; ++i) printf("%d %d %d %d ", ss[i].k, ss[i].z.p, ss[i].n.n, ss[i].a.f());
  for (int i = 0; i < 3; ++i) printf("%d:%d ", mr[i].k, mr[i].a.f());
  const A& r = q.b;
  printf("| %d %d %d %d | ", r.f(), q.b.p, q.n.n, q.a.f());
  for (int i = 0; i < 2; ++i) printf("%d %d %d ", static_cast<const A&>(qs[i].b).f(), qs[i].n.n, qs[i].a.f());
  printf("\n");
  return 0;
}
