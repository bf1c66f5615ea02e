// EXCEPTIONS
// GNU statement expressions whose blocks destroy objects: the value (a
// scalar, a pointer, a plain structure) is the last statement's, taken
// before the objects are destroyed; also when the block throws and in a
// loop.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct P { int v; };
static int val(const T &t) { return t.v; }
int main() {
  int r = ({ T a(7); T b(8); val(a) + val(T(9)) + b.v; });
  printf(" r %d\n", r);
  double d = ({ T a(2); a.v * 1.5; });
  printf(" d %g\n", d);
  const char *s = ({ T a(3); a.v > 2 ? "big" : "small"; });
  printf(" s %s\n", s);
  P p = ({ T a(4); P q = {a.v}; q; });
  printf(" p %d\n", p.v);
  try { int z = ({ T a(5); T b(99); a.v; }); printf(" z %d\n", z); } catch (int e) { printf("caught %d\n", e); }
  for (int i = 0; i < 2; ++i) printf(" loop %d\n", ({ T a(i); a.v + 10; }));
  return 0;
}
