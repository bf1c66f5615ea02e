// Operator function templates explicitly specialized (with and without the
// template-id) and explicitly instantiated.
#include <stdio.h>
// Compares and adds small structs through operator templates. The primary templates read a member
// v, which P and R lack, so those two types depend on their specializations, while Q uses the
// primary ones.
struct P { int x, y; };
struct Q { int v; };
struct R { long w; };
template <class T> bool operator==(const T& a, const T& b) { return a.v == b.v; }
template <class T> int operator+(const T& a, int k) { return a.v + k; }
template <> bool operator==(const P& a, const P& b) { return a.x == b.x && a.y == b.y; }
// Only the last decimal digit counts, so 13 and 23 compare equal.
template <> bool operator==<R>(const R& a, const R& b) { return a.w % 10 == b.w % 10; }
template bool operator==(const Q&, const Q&);
template int operator+<Q>(const Q&, int);

int main() {
  P p1 = {1, 2}, p2 = {1, 2}, p3 = {2, 1};
  Q q1 = {4}, q2 = {5};
  R r1 = {13}, r2 = {23};
  printf("%d %d %d %d %d %d\n", p1 == p2, p1 == p3, q1 == q2, q1 == q1, r1 == r2, q2 + 10);
  return 0;
}
