// A noexcept condition that needs its own function's noexcept condition
// ("void k() noexcept(noexcept(k()))", directly, through another member or
// a member template, for the same arguments) finds it as it stands while
// the condition is read: the function may throw, so the condition is
// false. Before, each stopped ("... is not available yet"). g++ gives the
// same for a plain class's members and reports those of templates ("depends
// on itself"). A member named without "this->" in a member's condition is
// called through "this" (before, error 246 "a nonstatic member reference
// must be relative to a specific object").
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DPLAIN %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -pedantic-errors -DPLAIN %s
struct S {
  void g() noexcept(noexcept(g()));
  void h() noexcept(noexcept(this->h()));
  void a() noexcept(noexcept(b()));
  void b() noexcept(noexcept(a()));
  void safe() noexcept;
  void risky();
  void calls_safe() noexcept(noexcept(safe()));
  void calls_risky() noexcept(noexcept(risky()));
  void calls_later() noexcept(noexcept(later()));
  void later() noexcept;
};
static_assert(!noexcept(S().g()), "");
static_assert(!noexcept(S().h()), "");
static_assert(!noexcept(S().a()) && !noexcept(S().b()), "");
static_assert(noexcept(S().calls_safe()), "");
static_assert(!noexcept(S().calls_risky()), "");
static_assert(noexcept(S().calls_later()), "");
template <class T> struct C {
  void safe() noexcept;
  void risky();
  void calls_safe() noexcept(noexcept(safe()));
  void calls_risky() noexcept(noexcept(risky()));
  template <class U> void m(U) noexcept(noexcept(safe()));
  template <class U> void n(U) noexcept(noexcept(risky()));
};
static_assert(noexcept(C<int>().calls_safe()), "");
static_assert(!noexcept(C<int>().calls_risky()), "");
static_assert(noexcept(C<int>().m(1)), "");
static_assert(!noexcept(C<int>().n(1)), "");
#ifndef PLAIN
template <class T> struct X {
  static void s() noexcept(noexcept(s()));
  void k() noexcept(noexcept(k()));
  void c() noexcept(noexcept(c()) || true);
  template <class U> void m(U u) noexcept(noexcept(m(u)));
  void a() noexcept(noexcept(b()));
  void b() noexcept(noexcept(a()));
  void d() noexcept(noexcept(this->d()));
};
namespace N { struct A {}; }
template <class T> void t(T x) noexcept(noexcept(t(x))) {}
template <class T> void u(T) noexcept(noexcept(u<T>(T()))) {}
static_assert(!noexcept(X<long>::s()), "");
static_assert(!noexcept(X<int>().k()), "");
static_assert(noexcept(X<int>().c()), "");
static_assert(!noexcept(X<int>().m(1)), "");
static_assert(!noexcept(X<int>().a()) && !noexcept(X<int>().b()), "");
static_assert(!noexcept(X<int>().d()), "");
static_assert(!noexcept(t(N::A())), "");
static_assert(!noexcept(u(1)), "");
int main() {
  X<int>().k();
  t(N::A());
}
#endif
