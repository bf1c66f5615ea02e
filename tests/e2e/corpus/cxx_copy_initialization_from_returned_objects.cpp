// Copy-initialization from a class object a function returns, for a class
// with user-written copy and move constructors: no copy is made (the
// constructor calls printed must match), and each object is destroyed once.
// Class members of aggregate temporaries and a lambda's by-copy captures
// (plain and init captures) are made by their constructors inside the
// temporary or closure: copied from lvalues, moved from rvalues.
#include <stdio.h>
static int live;
struct S {
  int v;
  S(int x) : v(x) { ++live; printf("S(%d)\n", x); }
  S(const S& o) : v(o.v + 100) { ++live; printf("copy %d\n", o.v); }
  S(S&& o) : v(o.v + 1000) { ++live; o.v = -1; printf("move\n"); }
  ~S() { --live; printf("~S(%d)\n", v); }
};
struct M {
  int v;
  M(int x) : v(x) {}
  M(M&& o) : v(o.v) { o.v = 0; }
  M(const M&) = delete;
};
S make(int a) { return S(a); }
M make_m(int a) { return M(a); }
struct W { S s; int n; };
template <class F> int apply(F f, int k) { return f(k); }
template <class T> T&& fwd(T& t) { return static_cast<T&&>(t); }
template <class T, class... A> T build(A&&... a) { return T(fwd<A>(a)...); }
int main() {
  {
    S a = make(1);
    S b = S(2);
    S c = a;
    M m = make_m(3);
    M n = build<M>(4);
    printf("%d %d %d %d %d live=%d\n", a.v, b.v, c.v, m.v, n.v, live);
  }
  printf("live=%d\n", live);
  S arr[2] = {make(5), S(6)};
  printf("%d %d live=%d\n", arr[0].v, arr[1].v, live);
  {
    printf("W %d %d\n", W{S(7), 8}.s.v, W{make(9), 10}.n);
    S c(11);
    printf("W %d\n", W{c, 12}.s.v);
    auto l = [c](int k) { return c.v + k; };
    printf("lambda %d %d live=%d\n", l(1), [c](int k) { return c.v * k; }(2), live);
    printf("apply %d\n", apply(l, 3));
    auto a = [d = c](int k) { return d.v + k; };
    auto b = [d = static_cast<S&&>(c)](int k) { return d.v + k; };
    auto e = [d = make(5)]() { return d.v; };
    printf("init captures %d %d %d c=%d\n", a(1), b(2), e(), c.v);
  }
  printf("live=%d\n", live);
  return 0;
}
