// A class template instance with default member initializers, made complete
// as the argument of another class template (a trait), has its defaulted
// default constructor settled from the initializers at once: the trait's
// own base clause or member asks whether that constructor may throw
// (noexcept(T()) and __is_nothrow_constructible(T) gave 0 there, and
// std::is_nothrow_default_constructible<X<int>> with it). A member class
// of an instance is settled so too, and its initializers are read over its
// own template's parameters, not those of the trait that made it complete
// ("int v = sizeof(T);" of Outer<char>::In gave the size of In). The values
// are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// TYPE_TRAITS
#include <stdio.h>
struct Thrower {
  Thrower() {}
};
static int may_throw() { return 1; }
template <class T> struct Plain {
  Plain() = default;
  T t{};
  int n = 3;
};
template <class T> struct Implicit {
  T* p = nullptr;
};
template <class T> struct Throws {
  Throws() = default;
  int n = may_throw();
};
template <class T> struct HoldsThrower {
  T t;
  Thrower w{};
};
template <class T> struct Outer {
  struct In {
    In() = default;
    T v = T();
    int size = sizeof(T);
  };
};
template <bool B> struct Bool {
  static const bool value = B;
};
template <class T> struct InBase : Bool<noexcept(T())> {};
template <class T> struct InMember {
  static const bool value = __is_nothrow_constructible(T);
};
template <class T> struct InBoth : Bool<__is_nothrow_constructible(T)> {
  static const bool again = noexcept(T());
};
int main() {
  printf("%d %d %d %d\n", (int)InBase<Plain<int> >::value, (int)InMember<Plain<char> >::value,
         (int)InBoth<Plain<long> >::value, (int)InBoth<Plain<long> >::again);
  printf("%d %d\n", (int)InBase<Implicit<int> >::value, (int)InMember<Implicit<char> >::value);
  printf("%d %d\n", (int)InBase<Throws<int> >::value, (int)InMember<HoldsThrower<int> >::value);
  printf("%d %d\n", (int)InBase<Outer<int>::In>::value, (int)InMember<Outer<short>::In>::value);
  const bool made_by_trait = InBase<Outer<char>::In>::value && InMember<Outer<double>::In>::value;
  Outer<char>::In in;
  Outer<double>::In other;
  printf("%d %d %d %g\n", (int)made_by_trait, in.size, other.size, other.v);
  Plain<int> p;
  return p.n - 3;
}
