// Calls with explicit template arguments whose arguments reach the fixed
// parameter types through user-defined conversions: a converting
// constructor of the parameter's class, a conversion function of the
// argument's, by value and by const reference, with deduced parameters
// beside them, and member function templates.
#include <stdio.h>

struct T {
  int v;
  T(int k) : v(k) { printf("T(%d)\n", v); }
  T(const T &o) : v(o.v) { printf("copy T %d\n", v); }
  ~T() { printf("~T %d\n", v); }
};
struct S {
  int k;
  operator T() const { printf("S->T %d\n", k); return T(k * 10); }
};
struct Box {
  template <class X> int put(X a, int w) { return a.v + w; }
  template <class X> static int peek(const X &a) { return a.v; }
};

template <class X> int one(X a) { return a.v; }
template <class X> int cref(const X &a) { return a.v + 1; }
template <class X, class Y> int two(X a, Y b) { return a.v + static_cast<int>(b); }
template <class X> int pick(X a) { return a.v + 100; }
int pick(long n) { return static_cast<int>(n); }
template <class X> X make(int k) { return X(k); }

int main() {
  printf("one %d\n", one<T>(3));
  printf("cref %d\n", cref<T>(4));
  printf("two %d\n", two<T>(5, 6.5));
  printf("two both %d\n", two<T, int>(7, 8));
  S s = {2};
  printf("conv %d\n", one<T>(s));
  printf("conv cref %d\n", cref<T>(s));
  Box b;
  printf("member %d\n", b.put<T>(9, 1));
  printf("static %d\n", Box::peek<T>(11));
  // The template-id names only the template; the plain name prefers the
  // exact non-template function.
  printf("pick %d %d\n", pick<T>(12), pick(13L));
  printf("make %d\n", make<T>(14).v);
  int total = 0;
  for (int i = 0; i < 2; i++) total += one<T>(i) + cref<T>(i);
  printf("total %d\n", total);
  return 0;
}
