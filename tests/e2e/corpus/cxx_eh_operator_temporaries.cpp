// EXCEPTIONS
// Class temporaries of operators: none made in unevaluated operands
// (sizeof, decltype, noexcept), postfix and prefix increments, assignments
// from temporaries (copy and move), an assignment through a conditional
// lvalue, returns of conditionals of parameters and references, and an
// assignment whose right side throws while it is being made.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
  T &operator=(const T &o) { printf("  T%d = T%d\n", v, o.v); v = o.v; return *this; }
  T &operator=(T &&o) { printf("  T%d <- T%d\n", v, o.v); v = o.v; return *this; }
  T operator++(int) { ++v; return T(v - 1); }
  T &operator++() { ++v; return *this; }
  T operator+(const T &o) const { return T(v + o.v); }
  bool operator<(const T &o) const { return v < o.v; }
};
static T pick(bool c, T a, T b) { return c ? a : b; }
static T pick_ref(bool c, const T &a, const T &b) { return c ? a : b; }
int main() {
  printf("unevaluated\n");
  printf(" %d\n", (int)sizeof(T(1)));
  decltype(T(2).v) x = 3;
  printf(" %d %d\n", x, (int)noexcept(T(3)));
  printf("increments\n");
  { T a(10); T b = a++; T c = ++a; printf(" %d %d %d\n", a.v, b.v, c.v); }
  { T a(20); a++; ++a; printf(" %d\n", a.v); }
  printf("assignments\n");
  { T a(30); a = T(31) + a; a = a; printf(" %d\n", a.v); }
  { T a(32); T b(33); (a < b ? a : b) = T(34); printf(" %d %d\n", a.v, b.v); }
  printf("returns\n");
  { T r = pick(true, T(40), T(41)); printf(" %d\n", r.v); }
  { T a(42); T r = pick_ref(false, a, T(43)); printf(" %d\n", r.v); }
  printf("assign throws\n");
  try { T a(50); a = T(99); printf(" %d\n", a.v); } catch (int e) { printf("caught %d\n", e); }
  printf("end\n");
  return 0;
}
