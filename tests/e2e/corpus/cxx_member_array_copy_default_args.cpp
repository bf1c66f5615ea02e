// The implicit copy constructor of a class with arrays of class objects
// whose copy constructor has default arguments: each element copied with
// the default arguments; with exceptions, a copy that throws destroys the
// elements copied before it.
// EXCEPTIONS
#include <stdio.h>
enum Mode { plain, loud };
struct E {
  int v;
  E(int x = 0) : v(x) {}
  E(const E& o, int add = 5, Mode m = loud) : v(o.v + add) {
    if (o.v < 0) throw o.v;
    if (m == loud) printf("copy %d\n", v);
  }
  ~E() { printf("~E %d\n", v); }
};
struct H { E a[3]; E m[2][2]; int k; };
int main() {
  H h;
  for (int i = 0; i < 3; ++i) h.a[i].v = i * 10;
  for (int i = 0; i < 4; ++i) h.m[i / 2][i % 2].v = 100 + i;
  H g(h);
  printf("%d %d %d %d\n", g.a[0].v, g.a[2].v, g.m[0][1].v, g.m[1][1].v);
  h.m[1][0].v = -7;
  try {
    H bad(h);
    printf("not reached %d\n", bad.k);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  return 0;
}
