// Before C++11 (--c++03) every address template argument was refused:
// "&g" gave "this operator is not allowed in an integral constant
// expression", an array's or a function's name "expression must be an
// integral constant expression". C++03 takes "&object", "&function", a
// function's or an array's name, "&C::member" and an object or function for
// a reference parameter, of external linkage (an unnamed namespace's
// members have it); a static one is refused, and so are the forms C++11
// added: parentheses, a pointer variable's value, arithmetic, a
// conditional, a cast ("non-arithmetic operation not allowed in nontype
// template argument"), as g++ -std=c++03 refuses them. The program runs as
// the GNU build does, with g++'s names; the parenthesized forms are
// taken in C++11.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=--c++03 %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++03 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++03 -pedantic-errors -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++03 -I%S/../../../e2e/include --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERR %s
// RUN: not powerpc-linux-gnu-g++ -std=c++03 -pedantic-errors -fsyntax-only -DERRORS %s 2> %t/gxx-errors.txt
// RUN: sed -n 's/^.*run.cpp:\([0-9]*\):[0-9]*: error:.*$/\1/p' %t/gxx-errors.txt | sort -un | tr '\n' ' ' | FileCheck --check-prefix=GXX %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include --no_code_gen -w -DERRORS -DCXX11_FORMS %s
// OUT: 7 1 11 2 3 7 5 10 4 1 13 6
// GXX: 54 56 58 60 62 64 67 69
#include <stdio.h>
int g = 7;
int arr[3] = {1, 2, 3};
int fn(int x) { return x + 1; }
struct S {
  int m;
  int f() { return m * 2; }
  static int sm;
};
int S::sm = 11;
namespace { int ui = 13; }
template <int* P> struct V { int get() { return *P; } };
template <int (*F)(int)> struct W { int call(int x) { return F(x); } };
template <int& R> struct X { int get() { return R; } };
template <int S::*M> struct Y { int get(S& s) { return s.*M; } };
template <int (S::*MF)()> struct Z { int call(S& s) { return (s.*MF)(); } };
template <int (&FR)(int)> struct Q { int call(int x) { return FR(x); } };
template <int* P> struct U { V<P> v; };
template <int N> struct I { int get() { return N; } };
#if defined(ERRORS)
static int si;
static int sf(int x) { return x; }
int* const cp = &g;
#if !defined(CXX11_FORMS)
V<&si> e1;
// ERR: (54,2): error 477: a template argument may not reference a non-external entity
W<sf> e2;
// ERR: (56,2): error 477: a template argument may not reference a non-external entity
V<arr + 1> e3;
// ERR: (58,2): error 545: non-arithmetic operation not allowed in nontype template argument
V<cp> e4;
// ERR: (60,2): error 545: non-arithmetic operation not allowed in nontype template argument
V<true ? &g : &g> e5;
// ERR: (62,2): error 545: non-arithmetic operation not allowed in nontype template argument
V<(int*)&g> e6;
// ERR: (64,2): error 545: non-arithmetic operation not allowed in nontype template argument
#endif
V<(&g)> e7;
// ERR: (67,2): error 545: non-arithmetic operation not allowed in nontype template argument
W<(fn)> e8;
// ERR: (69,2): error 545: non-arithmetic operation not allowed in nontype template argument
#else
int main() {
  S s = {5};
  U<arr> u;
  printf("%d %d %d %d %d %d %d %d %d %d %d %d\n", V<&g>().get(), V<arr>().get(), V<&S::sm>().get(), W<fn>().call(1),
         W<&fn>().call(2), X<g>().get(), Y<&S::m>().get(s), Z<&S::f>().call(s), Q<fn>().call(3), u.v.get(),
         V<&ui>().get(), I<sizeof(&g) + 2>().get());
  return 0;
}
#endif
