// Class temporaries with destructors: destroyed at the end of their full
// expression in reverse order of construction, only when their branch ran,
// or with the reference bound to them.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("T(%d)\n", v); }
  // Adding 100 makes any copy visible in the output.
  T(const T &o) : v(o.v + 100) { printf("T(copy %d)\n", v); }
  ~T() { printf("~T(%d)\n", v); }
  int get() const { return v; }
  T plus(int k) const { return T(v + k); }
};
struct Holder {
  T m;
  int n;
  // Each initializer is its own full expression: for 19, T(19) dies once m holds 38, before T(20)
  // is built for n.
  Holder(int x) : m(T(x).get() * 2), n(T(x + 1).get()) { printf("Holder %d %d\n", m.v, n); }
};
int take(const T &a, const T &b) { return a.v * 10 + b.v; }
bool truth(const T &t) { return t.v != 0; }
int global_value = T(50).get() + 1;
int count_down(int n) {
  // The condition's temporary is destroyed before the body runs; starting from 3, the loop tests 3
  // and 2, then breaks and returns 1.
  while (T(n).get() > 0) {
    --n;
    if (n == 1) break;
  }
  return n;
}
int returns_value(int k) { return T(k).get() * 3; }
int main() {
  printf("global %d\n", global_value);
  printf("sum %d\n", T(1).get() + T(2).get());
  printf("take %d\n", take(T(3), T(4)));
  int c = 1;
  int x = c ? T(5).get() : T(6).get();
  int y = !c ? T(7).get() : T(8).get();
  printf("cond %d %d\n", x, y);
  // T(0) makes the left side false, so T(9) is neither built nor destroyed.
  if (truth(T(0)) && truth(T(9))) printf("both\n");
  if (truth(T(10)) || truth(T(11))) printf("either\n");
  if (T(12).get() == 12) printf("in if\n");
  for (int i = 0; i < T(2).get(); i += T(1).get()) printf("loop %d\n", i);
  printf("down %d\n", count_down(3));
  printf("ret %d\n", returns_value(13));
  {
    const T &r = T(14);
    T &&rr = T(15);
    printf("bound %d %d\n", r.v, rr.v);
  }
  // T(17), T(18) and T(20) all live until printf returns, then go in reverse order.
  printf("chain %d\n", T(17).plus(1).plus(2).get());
  T(18).plus(3);
  Holder h(19);
  for (int i = 0; i < 3; ++i) {
    const T &k = T(20 + i);
    // Leaving the iteration ends k's scope, so T(21) is destroyed before ++i.
    if (i == 1) continue;
    printf("k %d\n", k.v);
  }
  printf("end\n");
  return 0;
}
