// EXCEPTIONS
// Temporaries of default arguments (of functions and member functions, in
// a loop and in conditional arms), range-for over braced lists of class
// objects (the array lives through the loop), initializer lists passed on
// (also when an element throws), and a reference bound to a temporary
// whose constructor took temporaries (those destroyed at the end of the
// declaration, also when one throws).
#include <stdio.h>
#include <initializer_list>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct H { T a; int s; H(const T &x, const T &y) : a(x.v + y.v), s(x.v) {} ~H() { printf("  -H\n"); } };
static int f(const T &t = T(1), int k = T(2).v) { return t.v + k; }
struct M { int g(const T &t = T(3)) const { return t.v; } };
static int sum(std::initializer_list<T> l) { int s = 0; for (const T &t : l) s += t.v; return s; }
int main() {
  printf("defaults\n");
  for (int i = 0; i < 2; ++i) printf(" f %d\n", i ? f() : f(T(4)));
  printf(" g %d\n", M().g() + M().g(T(5)));
  printf("list range\n");
  for (const T &t : {T(10), T(11)}) printf(" t %d\n", t.v);
  for (int x : {1, 2}) printf(" x %d\n", x + sum({T(x), T(x + 20)}));
  try { printf(" sum %d\n", sum({T(12), T(99), T(13)})); } catch (int e) { printf("caught %d\n", e); }
  printf("bound constructed\n");
  { const H &h = H(T(20), T(21)); printf(" h %d %d\n", h.a.v, h.s); }
  try { const H &h = H(T(22), T(99)); printf(" h %d\n", h.s); } catch (int e) { printf("caught %d\n", e); }
  printf("end\n");
  return 0;
}
