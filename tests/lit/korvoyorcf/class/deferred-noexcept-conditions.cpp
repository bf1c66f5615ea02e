// A member function's noexcept condition is read once its class is
// complete, as its body is: it may name the class itself (a copy
// constructor's "noexcept(noexcept(I(x.current)))"), members declared after
// it, and its own parameters; in a class template instance it is read with
// the instance's arguments bound. The static assertions hold under g++ too.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
struct It {
  int *p;
  It() noexcept {}
  It(const It &) noexcept(false) {}
};
template <class I> struct R {
  I current;
  R(const R &x) noexcept(noexcept(I(x.current))) : current(x.current) {}
  R() noexcept(noexcept(I())) {}
  void g() noexcept(sizeof(R) > 100);
  void h(R &o) noexcept(noexcept(o.later())) {}
  void later() noexcept;
};
struct S {
  S(const S &o) noexcept(noexcept(S::h(o))) {}
  static int h(const S &) noexcept;
  void k() noexcept(noexcept(S::m(0))) {}
  static void m(int) noexcept(false);
};
struct Outer {
  struct Inner {
    void f() noexcept(noexcept(Outer::g())) {}
  };
  static void g() noexcept;
};
static_assert(!noexcept(R<It>(*(R<It> *)0)), "copy may throw");
static_assert(noexcept(R<It>()), "default nothrow");
static_assert(!noexcept(((R<It> *)0)->g()), "small class");
static_assert(noexcept(((R<It> *)0)->h(*(R<It> *)0)), "later nothrow");
static_assert(noexcept(R<int *>(*(R<int *> *)0)), "pointer copy nothrow");
static_assert(noexcept(S(*(S *)0)), "S");
static_assert(!noexcept(((S *)0)->k()), "m may throw");
static_assert(noexcept(((Outer::Inner *)0)->f()), "outer member");
