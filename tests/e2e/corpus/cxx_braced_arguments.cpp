// Braced lists as call arguments: aggregates and classes with constructors
// initialized from them, scalars from one element or none, and the choice
// between overloads by the lists' conversions.
#include <stdio.h>
struct P { int x, y; };
struct Q { int a; Q(int v) : a(v) {} Q(int v, int w) : a(v * w) {} };
int take(P p) { return p.x + p.y; }
int take2(int a, P p) { return a * p.x; }
int over(int v) { return v; }
int over(P p) { return 100 + p.x; }
int useq(Q q) { return q.a; }
double scalar(double d) { return d * 2; }
struct M { int m(P p) const { return p.y; } };
int main() {
  M m;
  printf("%d %d %d %d\n", take({1, 2}), take2(3, {4, 5}), over({7}), over({7, 8}));
  printf("%d %d %.1f %d %d\n", useq({3}), useq({3, 4}), scalar({1.5}), scalar({}) == 0, m.m({1, 9}));
  return 0;
}
