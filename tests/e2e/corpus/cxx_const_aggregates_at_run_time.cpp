// Namespace-scope const aggregates and class objects that are not constexpr
// are read at run time: in the initializers of other namespace-scope
// objects (initialized before main), through references and pointers, and
// as array bounds of automatic arrays (variable-length there); constexpr
// ones and const integers stay constants.
#include <stdio.h>
struct P { int a, b; };
struct Q { constexpr Q(int v) : v(v) {} int v; };
const P p = {1, 2};
const int arr[3] = {10, 20, 30};
const Q q(7);
constexpr P cp = {3, 4};
const int k = 5;
int from_p = p.a + p.b;
const int from_arr = arr[1] + arr[2];
int from_q = q.v * 3;
const P* pp = &p;
const int& element = arr[2];
int table[cp.b + k];
struct S { static const P sp; };
const P S::sp = {p.b, arr[0]};

int sum_of(int n) {
  int local[p.b + 1];
  for (int i = 0; i < p.b + 1; ++i) local[i] = arr[i % 3] + n;
  int s = 0;
  for (int i = 0; i < p.b + 1; ++i) s += local[i];
  return s + (int)sizeof local;
}

int main() {
  printf("%d %d %d\n", from_p, from_arr, from_q);
  printf("%d %d %d\n", pp->b, element, (int)(sizeof table / sizeof table[0]));
  printf("%d %d\n", S::sp.a, S::sp.b);
  printf("%d\n", sum_of(4));
  return 0;
}
