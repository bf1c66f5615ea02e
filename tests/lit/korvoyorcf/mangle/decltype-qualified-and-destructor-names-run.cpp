// decltype operands g++ writes and this front end stopped at ("mangled
// names of decltype operands of this form is not available yet"): a call
// of a global name written "::f" (spelled as "f" alone), a member named
// with its class after "." or "->" ("u.X::m": "dtfp_srS0_1mE"), a
// destructor called through an object ("u.~U()": "dtfp_coT_", the type
// there no substitution candidate). The output and the external names
// are g++'s.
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
// CHECK: _Z1aI1XEDTcl2gfdtfp_1mEET_
// CHECK: _Z1bI1XEDTclptfp_srT_1fLi1EEEPS1_
// CHECK: _Z1cI1XEDTplclptfp_srS0_1sLi1EEptfp_1mEPT_
// CHECK: _Z1dI1XEDtdtfp_srS0_1mERT_
// CHECK: _Z1eI1XEDTpldtfp_srT_1mcldtfp_srS0_1fLi2EEES1_
// CHECK: _Z1fI1XEDTcldtfp_coT_EET_
// CHECK: _Z1fIiEDTcldtfp_coT_EET_
// CHECK: _Z1gI1XEDTclptfp_coT_EEPT_S2_
// CHECK: _Z1hI1XEDTcmclptfp0_coT_Edtfp_1mERT_PS2_
// OUT: 1 1 8 3 8 5 4
#include <stdio.h>
struct X {
  int m;
  int f(int x) const { return m + x; }
  static int s(int x) { return x + 4; }
};
int gf(int x) { return x + 1; }
int gf(double) { return 0; }
template <class U> auto a(U u) -> decltype(::gf(u.m)) { return ::gf(u.m); }
template <class U> auto b(U* u) -> decltype(u->U::f(1)) { return u->U::f(1); }
template <class U> auto c(U* u) -> decltype(u->X::s(1) + u->m) { return u->X::s(1) + u->m; }
template <class U> auto d(U& u) -> decltype(u.X::m) { return u.X::m; }
template <class U> auto e(U u) -> decltype(u.U::m + u.X::f(2)) { return u.U::m + u.X::f(2); }
template <class U> auto f(U u) -> decltype(u.~U()) { u.~U(); }
template <class U> auto g(U* u, U) -> decltype(u->~U()) { u->~U(); }
template <class U> auto h(U& u, U* p) -> decltype(p->~U(), u.m) { return u.m; }
int main() {
  X x = {0};
  printf("%d %d ", a(x), b(&x));
  x.m = 3;
  printf("%d %d %d ", c(&x), d(x), e(x));
  f(1);
  X y = {5};
  f(y);
  g(&y, y);
  printf("%d %d\n", h(y, &y), 4);
  return 0;
}
