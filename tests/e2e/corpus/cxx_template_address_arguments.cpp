// Address template arguments: functions, objects, arrays, static members,
// member pointers (data and functions, virtual too), as function template and
// class template arguments, given with and without "&", deduced from a
// class template instance, the same entity naming one instance, and an
// overloaded function's name (the member of the parameter's type).
#include <stdio.h>
int calls;
void tick() { calls += 1; }
void tock() { calls += 10; }
namespace ns {
int counter = 3;
int table[4] = {1, 2, 3, 4};
void bump(int k) { counter += k; }
}
struct P { int x, y; int sum() const { return x + y; } virtual int kind() const { return 1; } static int made; };
struct Q : P { int kind() const { return 2; } };
int P::made = 7;

template <void (*F)()> void twice() { F(); F(); }
template <int* V> int read() { return *V; }
template <int* V> void write(int v) { *V = v; }

template <int P::*M> int field(const P& p) { return p.*M; }
template <int (P::*M)() const> int call(const P& p) { return (p.*M)(); }
template <void (*F)(int), int* C> struct Bumper {
  static int uses;
  int operator()(int k) const { ++uses; F(k); return *C; }
};
template <void (*F)(int), int* C> int Bumper<F, C>::uses;
template <int* V> struct Ref { int get() const { return *V; } bool same(const int* p) const { return p == V; } };
template <int* V> int deref(Ref<V> r) { return r.get() * 100 + (V == &ns::counter); }
template <int P::*M> struct Getter { int operator()(const P& p) const { return p.*M; } };
template <int P::*M> int pick(Getter<M> g, const P& p) { return g(p) + 1000; }

int over(int x) { return x + 1; }
int over(double x) { return (int)(x * 3); }
template <int (*F)(int)> int apply(int v) { return F(v); }
template <int (*F)(double)> struct Dbl { int run(double v) { return F(v); } };

int main() {
  twice<tick>();
  twice<&tock>();
  printf("%d\n", calls);
  printf("%d %d %d\n", read<&ns::counter>(), read<&P::made>(), read<ns::table>());
  write<&ns::counter>(40);
  printf("%d %d\n", ns::counter, ns::table[3]);
  P p;
  p.x = 5; p.y = 6;
  Q q;
  q.x = 1; q.y = 2;
  printf("%d %d %d %d %d\n", field<&P::x>(p), field<&P::y>(p), call<&P::sum>(p), call<&P::kind>(p), call<&P::kind>(q));
  Bumper<ns::bump, &ns::counter> b1;
  Bumper<&ns::bump, &ns::counter> b2;  // the same instance
  printf("%d %d %d\n", b1(1), b2(2), Bumper<ns::bump, &ns::counter>::uses);
  Ref<&ns::counter> r1;
  Ref<&P::made> r2;
  printf("%d %d %d %d\n", deref(r1), deref(r2), r1.same(&ns::counter), r2.same(&ns::counter));
  printf("%d %d\n", pick(Getter<&P::y>(), p), pick(Getter<&P::x>(), q));
  printf("%d %d %d\n", apply<over>(4), apply<&over>(5), Dbl<over>().run(1.5));
  return 0;
}
