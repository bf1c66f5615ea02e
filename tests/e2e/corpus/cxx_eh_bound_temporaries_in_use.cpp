// EXCEPTIONS
// Lifetimes users meet: range-for over an array member of a returned
// temporary, auto&& and const auto& bound to temporaries and their members,
// an auto initializer list of class objects, lambdas capturing a reference
// bound to a temporary (by reference and by copy), and references bound to
// temporaries in loops left by break, continue and a backward goto.
#include <stdio.h>
#include <initializer_list>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct Box {
  T items[3];
  Box(int a) : items{T(a), T(a + 1), T(a + 2)} {}
  ~Box() { printf("  -Box\n"); }
};
struct Holder { Box box; Holder(int a) : box(a) {} ~Holder() { printf("  -Holder\n"); } };
static Holder holder(int a) { return Holder(a); }
int main() {
  printf("range over member of temporary\n");
  for (const T &t : holder(10).box.items) printf(" item %d\n", t.v);
  for (auto &&t : Box(20).items) printf(" item %d\n", t.v);
  printf("auto references\n");
  { auto &&a = T(30); const auto &b = holder(31).box; printf(" %d %d\n", a.v, b.items[0].v); }
  { auto l = {T(40), T(41)}; printf(" list %d\n", (int)l.size()); }
  printf("lambda\n");
  {
    const T &r = T(50);
    auto f = [&r](int k) { return r.v + k; };
    auto g = [r](int k) { return r.v + k; };
    printf(" f %d g %d\n", f(1), g(2));
  }
  printf("break with temporaries\n");
  for (int i = 0; i < 5; ++i) {
    const T &r = T(60 + i);
    if (T(i).v == 2) break;
    if (i == 1) continue;
    printf(" i %d %d\n", i, r.v);
  }
  printf("goto\n");
  {
    int n = 0;
  again:
    const T &g = T(70 + n);
    if (++n < 3) goto again;
    printf(" g %d\n", g.v);
  }
  printf("end\n");
  return 0;
}
