// A class template instance's member noexcept conditions are read when the
// member is first needed (called, named, asked about by the noexcept
// operator, defined), not when the class is made: S<None> (None has no
// value) is valid while none of its members is used. Used conditions read
// the instance's arguments for every kind of member (constructors, the
// destructor, operators, conversions, a member template, a member of a
// nested class, one defined outside), also through the implicit members
// of a class that holds one. The output is g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>
struct Yes { static const bool value = true; };
struct No { static const bool value = false; };
struct None {};

template <class T> struct S {
  S() noexcept(T::value) {}
  S(const S&) noexcept(T::value) {}
  S(S&&) noexcept(T::value) {}
  S& operator=(const S&) noexcept(T::value) { return *this; }
  ~S() noexcept(T::value) {}
  void f() noexcept(T::value) {}
  static int sf() noexcept(T::value) { return 1; }
  int operator+(int x) const noexcept(T::value) { return x; }
  operator int() const noexcept(T::value) { return 3; }
  void g(int a) noexcept(noexcept(a + T::value)) {}
  template <class U> void h(U) noexcept(T::value) {}
  struct In {
    void f() noexcept(T::value) {}
  };
  void outside() noexcept(T::value);
};
template <class T> void S<T>::outside() noexcept(T::value) {}

// A class whose implicit members call S's.
template <class T> struct Holder {
  S<T> s;
};

template <class T> void report(const char* name, T*) {
  S<T> s;
  printf("%s: f %d sf %d op %d conv %d g %d h %d in %d out %d\n", name, noexcept(s.f()), noexcept(S<T>::sf()),
         noexcept(s + 1), noexcept((int)s), noexcept(s.g(1)), noexcept(s.h(1)), noexcept(typename S<T>::In().f()),
         noexcept(s.outside()));
  Holder<T> h;
  printf("%s: ctor %d copy %d move %d assign %d dtor %d\n", name, noexcept(S<T>()), noexcept(S<T>(s)),
         noexcept(S<T>(static_cast<S<T>&&>(s))), noexcept(s = s), noexcept(s.~S<T>()));
  printf("%s: holder ctor %d copy %d\n", name, noexcept(Holder<T>()), noexcept(Holder<T>(h)));
}

int main() {
  // Made with a T that has no value: nothing asks for a condition.
  S<None>* unused = 0;
  S<None>::In* unused_in = 0;
  printf("sizes %d %d %d\n", (int)sizeof(S<None>), (int)sizeof(*unused), (int)sizeof(*unused_in));
  report("yes", (Yes*)0);
  report("no", (No*)0);
  // The members run.
  S<Yes> y;
  y.f();
  S<Yes> y2(y);
  y2 = y;
  void (S<Yes>::*pf)() = &S<Yes>::f;
  (y.*pf)();
  int (*psf)() = &S<No>::sf;
  printf("calls %d %d %d\n", psf(), y + 4, (int)y);
  return 0;
}
