// EXCEPTIONS
// Temporaries in default member initializers (destroyed once each member
// is initialized, for every constructor that uses them) and in perfect
// forwarding through function templates (copies of lvalues, moves of
// rvalues), and temporaries bound to the parameters of a function template.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); if (x == 99) throw x; }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
  int get() const { return v; }
};
template <class X> struct rr { typedef X type; };
template <class X> struct rr<X &> { typedef X type; };
template <class X> X &&fwd(typename rr<X>::type &x) { return static_cast<X &&>(x); }
template <class X> typename rr<X>::type &&mv(X &&x) { return static_cast<typename rr<X>::type &&>(x); }
struct S {
  T t{T(5)};
  int k = T(6).get();
  T u = T(7);
  S() { printf("  +S\n"); }
  S(int) : t(8) { printf("  +S(int)\n"); }
  ~S() { printf("  -S\n"); }
};
template <class X> T wrap(X &&x) { return T(fwd<X>(x)); }
template <class X> int sum(const X &a, const X &b) { return a.get() + b.get(); }
int main() {
  printf("members\n");
  { S s; printf(" s %d %d %d\n", s.t.v, s.k, s.u.v); }
  { S s(1); printf(" s %d %d %d\n", s.t.v, s.k, s.u.v); }
  printf("forwarding\n");
  { T a(10); T b = wrap(a); T c = wrap(T(11)); T d = wrap(mv(a)); printf(" %d %d %d\n", b.v, c.v, d.v); }
  printf(" sum %d\n", sum(T(12), T(13)));
  printf("end\n");
  return 0;
}
