// EXCEPTIONS
// A local of the function's own block that every return statement
// returns is made in the caller's result object: not moved out, not
// destroyed at the return (other locals are, after the value is made),
// destroyed when an exception leaves; a local declared in a loop, a
// parameter, or a function that also returns another object moves, as
// g++ does.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
  T operator++(int) { T old(*this); ++v; return old; }
};
struct G { int k; ~G() { printf("  -G%d\n", k); } };
static T simple(int k) { T r(k); r.v += 1; return r; }
static T branches(int k) { T r(k); if (k > 5) { G g{k}; r.v = 50; return r; } G g2{k}; return r; }
static T loop(int n) {
  for (int i = 0;; ++i) {
    T r(i);
    if (i == n) return r;
  }
}
static T throws(int k) { T r(k); T other(k + 90); return r; }
static T in_try(int k) {
  T r(k);
  try { if (k == 3) throw 1; } catch (int) { r.v = 33; return r; }
  return r;
}
static T mixed(int k) { T r(k); if (k) return r; return T(7); }
static T param(T p) { return p; }
int main() {
  { T a = simple(1); printf(" simple %d\n", a.v); }
  { T a = branches(2); printf(" branches %d\n", a.v); }
  { T a = branches(6); printf(" branches %d\n", a.v); }
  { T a = loop(2); printf(" loop %d\n", a.v); }
  try { T a = throws(9); printf(" throws %d\n", a.v); } catch (int e) { printf("caught %d\n", e); }
  { T a = in_try(3); printf(" in_try %d\n", a.v); }
  { T a = in_try(4); printf(" in_try %d\n", a.v); }
  { T a = mixed(1); printf(" mixed %d\n", a.v); }
  { T a = param(T(8)); printf(" param %d\n", a.v); }
  { T x(10); T y = x++; printf(" inc %d %d\n", x.v, y.v); }
  printf(" discard %d\n", simple(11).v);
  return 0;
}
