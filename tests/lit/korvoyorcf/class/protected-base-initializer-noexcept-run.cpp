// A default constructor that reads default member initializers, in a class
// whose base has a protected default constructor (as the C++ library's hash
// table has): it does not throw when nothing it calls may. Its
// initializers were left unread, as if the base's constructor could not be
// called from outside the class, so noexcept(T()) was 0 (g++ 1) and
// std::is_nothrow_default_constructible of std::unordered_map was false.
// EXCEPTIONS
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
int may_throw();
int may_throw() { return 7; }
struct Base {
  int b;
 protected:
  Base() noexcept : b(3) {}
};
struct Defaulted : Base { int* p = &q; int q = 5; Defaulted() = default; };
struct Implicit : Base { int q = 4; };
struct Throwing : Base { int q = may_throw(); };
struct Member { int m = 2; };
struct WithMember : Base { Member m; int q = 1; };
template <class T> struct TDefaulted : Base { T* p = &q; T q = 6; TDefaulted() = default; };
template <class T> struct TImplicit : Base { T q = 8; };
template <class T> struct TThrowing : Base { T q = may_throw(); };
// Another level: the base of the base is protected too.
template <class T> struct Middle : Base { T x = 9; protected: Middle() = default; };
template <class T> struct Outer : Middle<T> { T y = 10; };
#define T(...) printf("%-24s %d\n", #__VA_ARGS__, (int)(__VA_ARGS__))
int main() {
  T(noexcept(Defaulted()));
  T(noexcept(Implicit()));
  T(noexcept(Throwing()));
  T(noexcept(WithMember()));
  T(noexcept(TDefaulted<int>()));
  T(noexcept(TImplicit<int>()));
  T(noexcept(TThrowing<int>()));
  T(noexcept(Outer<int>()));
  Defaulted d;
  TDefaulted<int> td;
  Outer<int> o;
  printf("%d %d %d %d %d %d\n", d.b, *d.p, td.b, *td.p, o.x, o.y);
  printf("%d %d\n", Implicit().q + Throwing().q, TImplicit<int>().q + TThrowing<int>().q);
  return 0;
}
