// Init-captures: by copy ("x = f()", "y(e)", "z{3}", a class temporary, an
// array decayed to a pointer), by reference ("&r = v"), and names of one
// lambda's init-captures captured again by a lambda inside it; exception
// specifications after "mutable".
#include <stdio.h>
struct C { int v; C(int x) : v(x) { printf("C(%d)\n", x); } C(const C& o) : v(o.v + 100) { printf("copy\n"); } ~C() { printf("~C %d\n", v); } };
int f() { return 41; }
int main() {
  int v = 5;
  auto a = [x = f()] { return x + 1; };
  auto b = [&r = v] { r += 10; };
  auto c = [y(v * 2), z{3}]() mutable { y += z; return y; };
  b();
  printf("%d %d %d %d\n", a(), v, c(), c());
  auto d = [k = C(7)] { return k.v; };
  printf("%d\n", d());
  auto e = [v, w = v + 1]() { return [w, q = v * 100] { return w + q; }(); };
  printf("%d\n", e());
  int arr[3] = {1, 2, 3};
  auto g = [p = arr] { return p[2]; };
  printf("%d\n", g());
  // Exception specifications after "mutable".
  auto h = [v]() mutable noexcept { return ++v; };
  auto i = [v]() mutable throw() -> long { return v * 2; };
  auto j = [v]() mutable noexcept(false) { return v; };
  static_assert(noexcept(h()) && noexcept(i()) && !noexcept(j()), "");
  printf("%d %ld %d\n", h(), i(), j());
  return 0;
}
