// EXCEPTIONS
// Conditionals with an arm that throws ("c ? x : throw e"): the result has
// the other arm's type and value category: scalars, doubles, pointers,
// plain structures, class objects built in place, arguments bound to
// references, lvalues assigned through, and both arms throwing.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct P { int a, b; };
static T make(int x) { return T(x); }
static int val(const T &t) { return t.v; }
static int scalar(int c) { int x = c ? 10 : throw 1; return x + (c > 1 ? throw 2 : 5); }
static double dbl(int c) { return c ? 1.5 : throw 3; }
static const char *str(int c) { return c ? "yes" : throw 4; }
static P plain(int c) { P p = c ? P{1, 2} : throw 5; return p; }
static int cls(int c) { T t = c ? T(6) : throw 6; return t.v; }
static int expr(int c) { return val(c ? make(7) : throw 7) + val(!c ? throw 8 : T(8)); }
static int lv(int c, T &l) { T &r = c ? l : throw 9; r.v++; return (c ? l : throw 10).v; }
static void both(int c) { c ? throw 11 : throw 12; }
int main() {
  for (int c = 0; c <= 2; ++c) {
    printf("c %d\n", c);
    try { printf(" scalar %d\n", scalar(c)); } catch (int e) { printf(" caught %d\n", e); }
    try { printf(" dbl %g\n", dbl(c)); } catch (int e) { printf(" caught %d\n", e); }
    try { printf(" str %s\n", str(c)); } catch (int e) { printf(" caught %d\n", e); }
    try { printf(" plain %d\n", plain(c).b); } catch (int e) { printf(" caught %d\n", e); }
    try { printf(" cls %d\n", cls(c)); } catch (int e) { printf(" caught %d\n", e); }
    try { printf(" expr %d\n", expr(c)); } catch (int e) { printf(" caught %d\n", e); }
    try { T l(20); printf(" lv %d\n", lv(c, l)); } catch (int e) { printf(" caught %d\n", e); }
    try { both(c); } catch (int e) { printf(" caught %d\n", e); }
  }
  return 0;
}
