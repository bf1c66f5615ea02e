// EXCEPTIONS
// Static references bound to members of class temporaries (kept until
// exit, destroyed after main in reverse order), a static object moved from
// such a member, a local static reference bound to a conditional of
// temporaries, and a class object initialized by a conditional whose other
// arm throws.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct W { T t; int k; W(int a) : t(a), k(a * 2) {} ~W() { printf("  -W%d\n", k); } };
static W make(int a) { return W(a); }
const int &gk = W(1).k;
const T &gt = make(2).t;
T gcopy = make(3).t;
static const T &local_static(int c) {
  static const T &s = c ? T(4) : T(5);
  return s;
}
static int tern(int c) {
  T t = c ? T(6) : throw 7;
  return t.v;
}
int main() {
  printf("main %d %d %d\n", gk, gt.v, gcopy.v);
  printf(" static %d\n", local_static(1).v);
  printf(" static %d\n", local_static(0).v);
  printf(" tern %d\n", tern(1));
  try { tern(0); } catch (int e) { printf("caught %d\n", e); }
  { const T &r = make(8).t; W w = make(9); printf(" r %d %d\n", r.v, w.k); }
  printf("end\n");
  return 0;
}
