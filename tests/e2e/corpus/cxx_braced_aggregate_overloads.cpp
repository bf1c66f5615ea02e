// A braced argument for aggregate parameters: a candidate is viable only
// when each element initializes the next member (a string literal a char
// array, a nested list a member aggregate, a union its first member), so
// the overloads below each have one viable candidate.
#include <stdio.h>
struct A { int a; int b; };
struct C { const char* p; int b; };
struct S { char s[8]; int n; };
struct T { int a; double d; };
struct U { A a; int z; };
union V { int i; double d; };
struct W { int v[3]; };
struct X { int v[2]; };
int h(A a) { return a.a * 10 + a.b; }
int h(C c) { return c.b - 100; }
int s(S v) { return v.s[1] + v.n; }
int s(T) { return -2; }
int u(U v) { return v.a.b * 10 + v.z; }
int u(A) { return -3; }
int w(V v) { return v.i; }
int w(C) { return -4; }
int arr(W w) { return w.v[0] + w.v[1] + w.v[2]; }
int arr(X) { return -5; }
int main() {
  printf("%d\n", h({4, 5}));
  printf("%d\n", h({"x", 5}));
  printf("%d\n", s({"ab", 1}));
  printf("%d\n", s({{"cd"}, 2}));
  printf("%d\n", u({{1, 2}, 3}));
  printf("%d\n", w({7}));
  printf("%d\n", arr({{1, 2, 3}}));
  return 0;
}
