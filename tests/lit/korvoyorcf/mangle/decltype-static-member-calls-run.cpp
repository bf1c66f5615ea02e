// decltype operands that call one static member function of a class no
// template parameter names ("X::s(u)", "Y<int>::s(u)", a base's, a
// class template instance's parameter bound to such a class): g++ spells
// the callee as the function's external name ("clL_ZN1X1sEiEfp_E"), an
// overloaded or template member as written ("clsr1X1ofp_E"); these were
// spelled "sr" (a name g++'s objects do not define or call). A "<" after
// a member of a dependent object is less-than ("u.m < 2"; it stopped:
// "mangled names of decltype operands of this form is not available
// yet"). The output and the external names are g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z1aIiEDTclL_ZN1X1sEiEfp_EET_
// CHECK: _Z1bIiEDTclsr1X1ofp_EET_
// CHECK: _Z1cIiEDTclL_ZN1YIiE1sEiEfp_EET_
// CHECK: _Z1dIiEDTclsr1YIiE1tfp_EET_
// CHECK: _Z1eIiEDTclL_ZN1B1sElEfp_EET_
// CHECK: _Z1fIiEDTplclL_ZN1YIiE1sEiELi1EEfp_ET_
// CHECK: _Z1gI1XEDTaantdtfp_1mltdtfp_1mLi2EET_
// CHECK: _Z1hI1XEDTgtptfp_1mptfp_1mEPT_
// CHECK: _Z2pfIiEDTclL_ZN1P1sEiEfp_EET_
// CHECK: _ZN1HI1XE1aIiEEDTclL_ZNS0_1sEiEfp_EET_
// CHECK: _ZN1HI1XE1bIiEEDTclsrS0_1ofp_EET_
// OUT: 2 3 4 5 6 9 1 0 7 2 3
#include <stdio.h>
struct X {
  int m;
  static int s(int x) { return x + 1; }
  static int o(int x) { return x + 2; }
  static int o(double) { return 0; }
};
template <class T> struct Y {
  static int s(int x) { return x + 3; }
  template <class V> static int t(V x) { return x + 4; }
};
struct B { static int s(long x) { return static_cast<int>(x) + 5; } };
struct D : B {};
class P {
 public:
  static int s(int x) { return x + 6; }
  template <class U> friend auto pf(U u) -> decltype(P::s(u));
};
template <class U> auto pf(U u) -> decltype(P::s(u)) { return P::s(u); }
template <class U> auto a(U u) -> decltype(X::s(u)) { return X::s(u); }
template <class U> auto b(U u) -> decltype(X::o(u)) { return X::o(u); }
template <class U> auto c(U u) -> decltype(Y<int>::s(u)) { return Y<int>::s(u); }
template <class U> auto d(U u) -> decltype(Y<int>::t(u)) { return Y<int>::t(u); }
template <class U> auto e(U u) -> decltype(D::s(u)) { return D::s(u); }
template <class U> auto f(U u) -> decltype(Y<int>::s(1) + u) { return Y<int>::s(1) + u; }
template <class U> auto g(U u) -> decltype(!u.m && u.m < 2) { return !u.m && u.m < 2; }
template <class U> auto h(U* u) -> decltype(u->m > u->m) { return u->m > u->m; }
template <class T> struct H {
  template <class U> auto a(U u) -> decltype(T::s(u)) { return T::s(u); }
  template <class U> auto b(U u) -> decltype(T::o(u)) { return T::o(u); }
};
int main() {
  X x = {0};
  H<X> hx;
  printf("%d %d %d %d %d %d %d %d %d %d %d\n", a(1), b(1), c(1), d(1), e(1), f(5), g(x), h(&x), pf(1), hx.a(1),
         hx.b(1));
  return 0;
}
