// A tuple built as std's is: a class template over a pack deriving from
// itself over the pack's tail, with a constructor taking the elements as
// a function parameter pack and a constructor template whose own
// parameter pack has the same name (each pack name belongs to its own
// declaration); elements read back through the bases.
#include <stdio.h>
template <class T> T&& fwd(T& t) noexcept { return static_cast<T&&>(t); }
template <class... T> struct Impl;
template <> struct Impl<> {
  Impl() {}
  int sum() const { return 0; }
};
template <class H, class... T> struct Impl<H, T...> : Impl<T...> {
  typedef Impl<T...> Inh;
  H h;
  Impl() : Inh(), h() {}
  explicit Impl(const H& head, const T&... tail) : Inh(tail...), h(head) {}
  template <class UH, class... UT>
  explicit Impl(UH&& head, UT&&... tail) : Inh(fwd<UT>(tail)...), h(fwd<UH>(head) * 2) {}
  int sum() const { return (int)h + Inh::sum(); }
};
struct Cell {
  int v;
  template <class... T> Cell(T... tail) : v(sizeof...(tail)) {}
};
int main() {
  int one = 1;
  long two = 2;
  Impl<int, long> a(one, two);  // the template too: it binds non-const lvalues better
  Impl<int, long> b(3, 4);      // the template (int, int): doubles each
  Impl<int, long, short> c;
  Cell d(1, 2, 3);
  printf("%d %d %d %d\n", a.sum(), b.sum(), c.sum(), d.v);
  return 0;
}
