// The class of a pointer to member function deduced alone ("template<class
// C> int f(void (C::*)(int))", in a class template's member template over
// its own parameters too, "void (C::*)(Ts...)"): before, no candidate
// matched (305) unless the result or a parameter was deduced as well, as
// the function type, compared whole, differed by its class. Qualifiers
// and the ellipsis still have to agree; the values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
struct L {
  int n = 0;
  void one(int x) { n += x; }
  int two(int) const { return 2; }
  void var(int, ...) {}
  void none() { n = 100; }
  virtual int v(long) { return 3; }
  void log(int c, const char*) { n += c; }
};
struct D : L { int v(long) override { return 4; } };
template <class C> int f(void (C::*)(int)) { return 1; }
template <class C> int f(int (C::*)(int) const) { return 2; }
template <class C> int f(void (C::*)(int, ...)) { return 3; }
template <class C> int f(void (C::*)()) { return 5; }
template <class C> int f(int (C::*)(long)) { return 6; }
template <class C> int call(void (C::*p)(int), C* o, int x) { (o->*p)(x); return o->n; }
template <class... Ts> struct Signal {
  template <class C> int connect(C* o, void (C::*m)(Ts...), Ts... a) { (o->*m)(a...); return o->n; }
};
template <class T> struct Holder {
  template <class C> static int apply(C& o, void (C::*m)(T), T x) { (o.*m)(x); return o.n; }
};
struct Plain { template <class C> int g(void (C::*)()) { return 7; } };
int main() {
  L l;
  printf("%d %d %d %d %d %d\n", f(&L::one), f(&L::two), f(&L::var), f(&L::none), f(&L::v), f(&D::v));
  printf("%d\n", call(&L::one, &l, 5));
  Signal<int, const char*> s;
  printf("%d %d\n", s.connect(&l, &L::log, 10, "x"), Holder<int>::apply(l, &L::one, 1));
  Plain p;
  printf("%d\n", p.g(&L::none));
  return 0;
}
