// Arrays of class objects whose constructors take default arguments that
// make temporaries: each element's constructor call gets its own default
// argument, destroyed after that element (a member array copied by the
// implicit copy constructor, a local array, new[]); a copy that throws
// destroys the elements copied before it and the temporary.
// EXCEPTIONS
#include <stdio.h>
static int made = 0;
static int throw_at = -1;
struct T {
  int id;
  T() : id(++made) { printf("T%d ", id); }
  T(const T& o) : id(o.id) {}
  ~T() { printf("~T%d ", id); }
};
struct E {
  int v;
  E() : v(0) {}
  E(const E& o, const T& t = T()) : v(o.v + t.id * 100) {
    if (t.id == throw_at) throw v;
    printf("copy %d ", v);
  }
  ~E() { printf("~E%d ", v); }
};
struct F {
  int w;
  F(const T& t = T()) : w(t.id) { printf("F%d ", w); }
};
struct H {
  E a[3];
  int k;
};
int main() {
  {
    H h;
    for (int i = 0; i < 3; ++i) h.a[i].v = i;
    H g(h);
    printf("\n%d %d %d\n", g.a[0].v, g.a[1].v, g.a[2].v);
  }
  printf("\n");
  {
    F fs[3];
    printf("\n%d %d %d\n", fs[0].w, fs[1].w, fs[2].w);
    F* fn = new F[2];
    printf("\n%d %d\n", fn[0].w, fn[1].w);
    delete[] fn;
  }
  {
    H h;
    for (int i = 0; i < 3; ++i) h.a[i].v = i;
    throw_at = made + 2;
    try {
      H g(h);
      printf("no %d\n", g.k);
    } catch (int v) {
      printf("\ncaught %d\n", v);
    }
  }
  printf("\n");
  return 0;
}
