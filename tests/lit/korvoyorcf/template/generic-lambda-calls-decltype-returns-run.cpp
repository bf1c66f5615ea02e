// A generic lambda's body calls function templates whose return type is a
// decltype of their parameters or template parameters ("tw(q)",
// "tw<long>(1)", "th<int>()", a noexcept condition over one, as
// std::unique_ptr's operator* has): the names the call's substitution
// makes are not taken for locals declared after the lambda, which its body
// still does not see (y below). The values are g++'s.
// C++14
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours-o2.out
// RUN: powerpc-linux-gnu-g++ -std=c++14 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours-o2.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 2 1000
// CHECK-NEXT: 103 15
// CHECK-NEXT: 12 1 4
extern "C" int printf(const char *, ...);

int y = 1;
template <class T> auto tw(T v) -> decltype(v * 2) { return v * 2; }
template <class T> auto th() -> decltype(T() + 1) { return T() + 3; }
template <class T> auto dv() noexcept -> decltype((T &&) * (T *)0);
template <class T> struct Ptr {
  typedef T *pointer;
  T *p;
  T &operator*() const noexcept(noexcept(*dv<pointer>())) { return *p; }
};

int main() {
  auto f = [](auto x) { return x + y; };
  int y = 100;
  { int y = 1000; printf("%d %d\n", f(1), y); }
  auto g = [](auto q) { return tw(q) + tw<long>(1) + th<int>(); };
  typedef char T;
  printf("%d %d\n", f(2) + y, (int)g(5));
  auto h = [](auto q) { auto in = [](auto r) { return tw(r) + th<short>(); }; return in(q) + 1; };
  int four = 4;
  Ptr<int> p{&four};
  auto deref = [](auto &q) { return *q; };
  auto nothrow = [](auto q) { return noexcept(dv<int *>()) + q; };
  printf("%d %d %d\n", h(4), nothrow(0), deref(p));
  return 0;
}
