// EXCEPTIONS
// Temporaries in the mem-initializers of virtual bases, of bases that
// share a virtual base and of members (destroyed at the end of each
// initializer, also when a later one throws), of a delegating constructor
// (also when it throws), and a reference to a virtual base bound to a
// temporary of the complete class (destroyed by its destructor).
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct VB { T b; VB(const T &t) : b(t.v + 1) { printf("  +VB\n"); } virtual ~VB() { printf("  -VB\n"); } };
struct L : virtual VB { L(const T &t) : VB(t) { printf("  +L\n"); } ~L() { printf("  -L\n"); } };
struct R : virtual VB { R(const T &t) : VB(t) { printf("  +R\n"); } ~R() { printf("  -R\n"); } };
struct D : L, R {
  T m;
  D(int k) : VB(T(k)), L(T(k + 10)), R(T(k + 20)), m(T(k + 30).v) { printf("  +D\n"); }
  ~D() { printf("  -D\n"); }
};
struct Del {
  T a;
  Del(int k) : a(k) {}
  Del() : Del(T(5).v + 1) { printf("  +Del\n"); }
  Del(const char *) : Del(T(99).v) {}
};
int main() {
  { D d(1); printf(" d %d %d\n", d.b.v, d.m.v); }
  try { D d(69); } catch (int e) { printf("caught %d\n", e); }
  try { D d(89); } catch (int e) { printf("caught %d\n", e); }
  { Del x; printf(" del %d\n", x.a.v); }
  try { Del y("x"); } catch (int e) { printf("caught %d\n", e); }
  { const VB &r = D(2); printf(" r %d\n", r.b.v); }
  printf("end\n");
  return 0;
}
