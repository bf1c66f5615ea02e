// Function types with a ref-qualifier and no cv-qualifier as type-ids:
// template arguments ("W<int(int) &>"), typedefs, alias declarations,
// partial specializations over them as a std::function-like wrapper has
// (template<class R, class... A> struct S<R(A...) &>), members declared
// through one, and the member of an overload set taken by a pointer to
// member of that ref-qualifier ("int (C::*)(int) & = &C::get" beside
// "get(int) &&", which was error 451, more than one instance matches). The
// types were error "expected a >" ("expected a ;" for the typedef) where
// "int(int) const &&" was taken.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
#include <stdio.h>

template <class T> struct W { static const int v = 0; };
template <> struct W<int(int) &> { static const int v = 1; };
template <> struct W<int(int) &&> { static const int v = 2; };
template <> struct W<int(int) const &&> { static const int v = 3; };
template <> struct W<int(int)> { static const int v = 4; };

typedef int lref_fn(int) &;
using rref_fn = int(int) &&;
typedef int const_lref_fn(int) const &;

template <class T> struct S { static const int v = 0; };
template <class R, class... A> struct S<R(A...)> { static const int v = 10 + sizeof...(A); };
template <class R, class... A> struct S<R(A...) &> { static const int v = 20 + sizeof...(A); };
template <class R, class... A> struct S<R(A...) &&> { static const int v = 30 + sizeof...(A); };
template <class R, class... A> struct S<R(A...) const &> { static const int v = 40 + sizeof...(A); };
template <class R, class C, class... A> struct S<R (C::*)(A...) &&> { static const int v = 50 + sizeof...(A); };

// The qualifier of a member pointer's target, taken apart.
template <class T> struct Of;
template <class R, class C, class... A> struct Of<R (C::*)(A...) &> { typedef R(type)(A...) &; };
template <class R, class C, class... A> struct Of<R (C::*)(A...) &&> { typedef R(type)(A...) &&; };

template <class A, class B> struct Same { static const bool v = false; };
template <class A> struct Same<A, A> { static const bool v = true; };

struct C {
  int n;
  int get(int k) & { return n + k; }
  int get(int k) && { return n * k; }
  int peek(int k) const & { return n - k; }
  lref_fn twice;  // a member declared through the typedef: int twice(int) &
};
int C::twice(int k) & { return 2 * (n + k); }

int main() {
  printf("%d %d %d %d\n", W<int(int) &>::v, W<rref_fn>::v, W<int(int) const &&>::v, W<int(int)>::v);
  printf("%d %d %d %d %d\n", S<int(char, long)>::v, S<lref_fn>::v, S<void() &&>::v, S<const_lref_fn>::v,
         S<int (C::*)(int) &&>::v);
  printf("%d %d\n", Same<lref_fn, int(int) &>::v, Same<lref_fn, int(int) &&>::v);
  int (C::*pl)(int) & = &C::get;
  int (C::*pr)(int) && = &C::get;
  int (C::*pl2)(int) & = &C::twice;
  int (C::*pc)(int) const & = &C::peek;
  C c = {5};
  printf("%d %d %d %d\n", (c.*pl)(3), (C{6}.*pr)(4), (c.*pl2)(1), (c.*pc)(2));
  printf("%d %d\n", Same<Of<decltype(pl)>::type, lref_fn>::v, Same<Of<decltype(pr)>::type, int(int) &&>::v);
  return 0;
}
