// Constructor initializers that name members of anonymous unions (and of
// an anonymous struct inside one): the member is initialized in place, its
// constructor runs, and no destructor runs for it unless the class's own
// destructor calls one.
#include <stdio.h>
static int live;
struct S {
  int v;
  S(int x) : v(x) { ++live; printf("S(%d)\n", x); }
  ~S() { --live; printf("~S(%d)\n", v); }
};
struct U {
  union { int i; float f; };
  int tag;
  U() : i(3), tag(1) {}
  U(float x) : f(x), tag(2) {}
};
struct V {
  union { S s; long long j; };
  bool is_s;
  V(int x) : s(x), is_s(true) {}
  V() : j(77), is_s(false) {}
  ~V() { if (is_s) s.~S(); }
};
struct N {
  int head;
  union { struct { short a, b; }; int all; };
  N() : head(5), all(0x00020003) {}
};
int main() {
  U u1, u2(2.5f);
  printf("%d %d %g %d\n", u1.i, u1.tag, u2.f, u2.tag);
  {
    V a(9), b;
    printf("%d %d %lld %d live=%d\n", a.s.v, a.is_s, b.j, b.is_s, live);
  }
  printf("live=%d\n", live);
  N n;
  printf("%d %d %d\n", n.head, n.a, n.b);
  return 0;
}
