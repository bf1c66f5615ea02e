// EXCEPTIONS
// A reference declared by a condition (if, switch, while, for) keeps the
// temporary it binds, and those an aggregate temporary's reference
// members bind, until the statement (or the iteration) ends, also when
// its body throws; an object so declared is destroyed there too.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  ~T() { printf("  -T%d\n", v); }
  explicit operator bool() const { return v > 0; }
  operator int() const { return v; }
};
struct Pair { T a; const T &b; explicit operator bool() const { return a.v > 0; } };
static int n;
static T next() { return T(3 - n++); }
int main() {
  printf("if\n");
  for (int i = -1; i <= 1; ++i) {
    if (T t = T(i)) printf(" yes %d\n", t.v);
    else printf(" no %d\n", t.v);
    if (const T &r = T(i + 10)) printf(" ref %d\n", r.v);
    else printf(" not %d\n", r.v);
  }
  printf("while\n");
  while (const T &r = next()) printf(" got %d\n", r.v);
  n = 0;
  for (int k = 0; T &&r = next(); ++k) { if (k > 5) break; printf(" for %d\n", r.v); if (r.v == 2) continue; }
  printf("switch\n");
  switch (const T &s = T(2)) { case 2: printf(" two %d\n", s.v); break; default: break; }
  printf("aggregate\n");
  if (const Pair &p = Pair{T(4), T(5)}) printf(" pair %d %d\n", p.a.v, p.b.v);
  printf("throw in body\n");
  try { if (const T &r = T(6)) { printf(" body %d\n", r.v); T x(99); } } catch (int e) { printf("caught %d\n", e); }
  printf("end\n");
  return 0;
}
