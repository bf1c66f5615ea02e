// A member of a class temporary ("W(5).t", "make(6).t") designates part
// of that object: a reference bound to it (or to an element of its array
// member) keeps the whole temporary until the reference's scope ends, and
// a class member initializing an object or a parameter is moved from (it
// was copied bitwise into a temporary of the member's class that was
// destroyed too).
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct A { T arr[2]; };
struct D : T { D(int x) : T(x) {} ~D() { printf("  -D\n"); } };
struct W { T t; int k; int bits : 4; W(int a) : t(a), k(a * 2), bits(3) {} ~W() { printf("  -W\n"); } };
static W make(int a) { return W(a); }
static int byval(T t) { return t.v; }
static int byref(const T &t) { return t.v; }
static int byrref(T &&t) { return t.v; }
int main() {
  { const int &k = W(1).k; printf(" k %d\n", k); }
  { const T &t = W(2).t; printf(" t %d\n", t.v); }
  { T &&t2 = W(3).t; printf(" t2 %d\n", t2.v); }
  { const T &e = A{{T(20), T(21)}}.arr[1]; printf(" e %d\n", e.v); }
  { const T &b = D(4); printf(" b %d\n", b.v); }
  { const int &m = W(10).t.v; printf(" m %d\n", m); }
  { T x = W(5).t; printf(" x %d\n", x.v); }
  printf(" byval %d\n", byval(make(6).t));
  printf(" byref %d\n", byref(make(7).t));
  printf(" byrref %d\n", byrref(W(8).t));
  printf(" k %d bits %d\n", make(9).k + 1, make(10).bits);
  { int &&rk = W(11).k; rk++; printf(" rk %d\n", rk); }
  { const int &rb = W(12).bits; printf(" rb %d\n", rb); }
  return 0;
}
