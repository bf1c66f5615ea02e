// classes with destructors passed by value: the caller copies into a
// temporary, passes its address and destroys it at the end of the full
// expression; the callee uses (and may change) the copy in place; member,
// virtual and pointer calls alike
#include <stdio.h>
struct D {
  int v;
  D(int x) : v(x) { printf("D(%d)\n", v); }
  D(const D &o) : v(o.v + 10) { printf("copy %d\n", v); }
  ~D() { printf("~D %d\n", v); }
  int get() const { return v; }
};
int take(D d) { d.v += 1; return d.get(); }
int two(int a, D d, D e) { return a + d.v + e.v; }
struct Holder {
  int k;
  int add(D d) const { return k + d.v; }
  virtual int vadd(D d) const { return k * d.v; }
};
D make(int x) { return D(x); }
int (*pointer)(D) = take;
int main() {
  D d(1);
  printf("take %d\n", take(d));
  printf("after %d\n", d.v);
  printf("two %d\n", two(5, d, D(100)));
  Holder h;
  h.k = 3;
  printf("add %d vadd %d\n", h.add(d), h.vadd(make(7)));
  printf("pointer %d\n", pointer(d));
  return 0;
}
