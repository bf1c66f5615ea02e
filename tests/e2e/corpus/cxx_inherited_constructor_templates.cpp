// Constructor templates inherited by "using B::B;": a variadic template
// (also with no arguments), a class template's base given through the
// dependent name, a class inheriting what its base inherited, the derived
// class's own constructor of the same parameters winning, and constructions
// from member functions, nested classes and new-expressions.
#include <stdio.h>
struct B {
  int s;
  template <class... A> B(A... a) : s(0) { int v[] = {0, (int)a...}; for (int x : v) s += x; s += 1000 * (int)sizeof...(A); }
  B(double d) : s((int)(d * 3)) {}
};
struct D : B { using B::B; D(int a, int b) : B(a * b) {} };
template <class T> struct TB { T t; template <class U> TB(U* p) : t(T(*p) * 2) {} template <class U> TB(U u, U w) : t(u - w) {} };
template <class T> struct TD : TB<T> { using TB<T>::TB; T more() const { return this->t + 1; } };
template <class T> T make(T v) { TD<T> d(&v); TD<T> e(v, T(1)); return d.more() + e.t; }
struct G : D { using D::D; };
struct B2 { int s; template <class U> B2(U u, char c) : s((int)u * 10 + c) {} B2() : s(-1) {} };
struct D2 : B2 {
  using B2::B2;
  D2 clone() const { return D2(s, 'a'); }
  static D2 make(long v) { D2 d(v, 'b'); return d; }
  struct In { D2 f() { return D2(2.0f, 'c'); } };
};
template <class T> struct TB2 { T v; template <class U> TB2(U u, U w) : v(T(u) + T(w)) {} TB2() : v() {} };
template <class T> struct TD2 : TB2<T> { using TB2<T>::TB2; TD2 twice() const { return TD2(this->v, this->v); } };
int main() {
  D d1(1, 2, 3);
  D d2(2.5);
  D d3(3, 4);
  D d4;
  D d5('a');
  printf("%d %d %d %d %d\n", d1.s, d2.s, d3.s, d4.s, d5.s);
  printf("%d %ld\n", make(5), make(7L));
  G g(1.0);
  G g2(4, 5);
  printf("%d %d\n", g.s, g2.s);
  D2 e1(1, 'x');
  D2 e2 = e1.clone();
  D2 e3 = D2::make(3);
  D2 e4 = D2::In().f();
  D2* h = new D2(4u, 'd');
  TD2<int> t(2, 3);
  TD2<int> u = t.twice();
  printf("%d %d %d %d %d %d %d\n", e1.s, e2.s, e3.s, e4.s, h->s, t.v, u.v);
  delete h;
  return 0;
}
