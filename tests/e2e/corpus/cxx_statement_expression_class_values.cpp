// EXCEPTIONS
// GNU statement expressions whose value is a class object (a class with a
// copy constructor and a destructor): an object the block names is copied
// (an xvalue moved) into the result before the block's objects are
// destroyed; one the last statement makes (a call's value too, also of a
// class with no destructor, and on the arms of a conditional) is the
// result itself. The result
// is destroyed where it is used: through a call, a member access, a
// reference argument, in a loop, discarded, and when the block throws.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 1000) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct C {
  int v;
  C(int x) : v(x) { printf("  +C%d\n", v); }
  C(const C &o) : v(o.v + 100) { printf("  +C%d copy\n", v); }
};
static int val(const T &t) { return t.v; }
static T make(int k) { return T(k); }
static T &&moved(T &t) { return static_cast<T &&>(t); }
static C makec(int k) { return C(k); }
T g(1);
C gc(80);
int main() {
  T r = ({ int k = 2; g; });
  printf(" r %d\n", r.v);
  T q = ({ T a(3); T b(4); a; });
  printf(" q %d\n", q.v);
  printf(" x %d\n", val(({ T a(8); moved(a); })));
  C e = ({ C a(9); a; });
  printf(" e %d\n", e.v);
  T s = ({ T a(4); T(a.v + 1); });
  printf(" s %d\n", s.v);
  printf(" v %d\n", val(({ T a(6); T b(7); T(a.v + b.v); })));
  T m = ({ int k = 20; make(k); });
  printf(" m %d\n", m.v);
  printf(" w %d\n", ({ T a(30); make(a.v + 1); }).v);
  for (int i = 0; i < 2; ++i) printf(" loop %d\n", val(({ T a(i); T(a.v + 50); })));
  C c = ({ T a(60); C(a.v + 1); });
  printf(" c %d\n", c.v);
  ({ T a(70); T(71); });
  C f = ({ T a(82); makec(a.v + 1); });
  printf(" f %d\n", f.v);
  C h = ({ T a(84); a.v > 100 ? makec(85) : makec(86); });
  printf(" h %d\n", h.v);
  printf(" i %d\n", ({ T a(87); (void)0, makec(88); }).v);
  C *p = &gc;
  C j = ({ T a(89); *p; });
  printf(" j %d\n", j.v);
  try { T z = ({ T a(5); T b(99); T(a.v); }); printf(" z %d\n", z.v); } catch (int e) { printf("caught %d\n", e); }
  try { printf(" y %d\n", val(({ T a(5); T(99); }))); } catch (int e) { printf("caught %d\n", e); }
  return 0;
}
