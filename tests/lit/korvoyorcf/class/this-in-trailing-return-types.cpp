// "this" in a non-static member function's trailing return type, in its
// class (the members declared so far are reached through it while the class
// is incomplete) and in a definition outside it, for a class and a class
// template (with "this" in an outside definition's noexcept too). It was
// "this may only be used inside a nonstatic member function". A static
// member may not name it. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DSTATIC_MEMBER %s > %t/err.out 2>&1
// RUN: FileCheck %s < %t/err.out
#include <stdio.h>
struct S {
  int x = 3;
  long y = 4;
  auto h() -> decltype(this->x) { return x + 1; }
  auto k() const -> decltype(this->y);
  // The const overload is chosen for a const member.
  int pick() { return 1; }
  char pick() const { return 2; }
  auto which() const -> decltype(this->pick()) { return pick(); }
};
auto S::k() const -> decltype(this->y) { return y * 2; }
template <class T> struct TS {
  T v;
  auto h() -> decltype(this->v) { return v; }
  auto k() -> decltype(this->v);
  void f() noexcept(noexcept(this->v));
};
template <class T> auto TS<T>::k() -> decltype(this->v) { return v + 1; }
template <class T> void TS<T>::f() noexcept(noexcept(this->v)) {}
#ifdef STATIC_MEMBER
// CHECK: ([[@LINE+3]],30): error 259: "this" may only be used inside a nonstatic member function
struct Bad {
  int x;
  static auto f() -> decltype(this->x);
};
#endif
int main() {
  S s;
  TS<double> t{5.5};
  t.f();
  printf("%d %ld %d %d %g %g\n", s.h(), s.k(), (int)sizeof(s.which()), s.which(), t.h(), t.k());
  return 0;
}
