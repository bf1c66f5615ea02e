// Classes not trivial for calls passed by value in every form of call: an
// xvalue (moved), a converted value, a default argument, a derived object
// (sliced), a template, a constructor and a member function, a lambda, a
// virtual call through a second base (a thunk), and a parameter returned.
// Each callee sees the copy the caller made (its pointer into itself holds).
#include <stdio.h>
struct S {
  char buf[8];
  char* p;
  S(int k) : p(buf) { buf[0] = (char)('a' + k); buf[1] = 0; }
  S(const S& o) : p(buf) { buf[0] = o.p[0]; buf[1] = 0; }
  S(S&& o) : p(buf) { buf[0] = (char)(o.p[0] + 1); buf[1] = 0; }
  int val() const { return (p == buf) * 100 + (p[0] - 'a'); }
};
struct Der : S {
  int extra;
  Der(int k) : S(k), extra(k) {}
};
int h(S s) { return s.val(); }
int g(S s = S(6)) { return s.val(); }
template <class T> int tv(T t) { return t.val(); }
struct Holder {
  S s;
  Holder(S x) : s(x) {}
  int m(S y) const { return s.val() * 1000 + y.val(); }
  static int st(S y) { return y.val(); }
};
struct B1 {
  int b;
  virtual ~B1() {}
};
struct B2 {
  virtual int f(S s) { return s.val(); }
  virtual ~B2() {}
};
struct C : B1, B2 {
  int f(S s) { return s.val() + 50; }
};
S pass(S s) { return s; }
int main() {
  S a(1);
  printf("%d %d %d %d\n", h(static_cast<S&&>(a)), h(2), g(), g(a));
  Der d(3);
  printf("%d %d\n", h(d), tv(a));
  Holder ho(a);
  printf("%d %d\n", ho.m(S(4)), Holder::st(a));
  auto lam = [](S s, int k) { return s.val() + k; };
  printf("%d\n", lam(a, 1));
  C c;
  B2* b2 = &c;
  printf("%d %d\n", b2->f(a), c.f(S(3)));
  printf("%d\n", pass(a).val());
  S r = pass(pass(S(5)));
  printf("%d\n", r.val());
  return 0;
}
