// constexpr objects of class type at block scope made by constexpr
// constructors (parenthesized, braced, a member object made by the
// constructor's initializer): their members and constexpr member calls are
// constant expressions (static_assert, an array bound); they were a false
// error 28 (only namespace-scope ones were evaluated).
#include <stdio.h>
struct Q { int x, y; constexpr Q(int v) : x(v), y(v * 2) {} constexpr int sum() const { return x + y; } };
struct N { int z; Q q; constexpr N(int a) : z(a), q(a + 1) {} };
int f(int k) {
  constexpr Q q(5);
  static_assert(q.x == 5 && q.sum() == 15, "q");
  constexpr Q r{7};
  static_assert(r.y == 14, "r");
  constexpr N n(2);
  static_assert(n.q.y == 6, "n");
  int arr[q.sum()];
  Q m(k);
  return q.sum() + r.y + n.q.x + (int)sizeof arr + m.sum();
}
int main() { printf("%d\n", f(3)); return 0; }
