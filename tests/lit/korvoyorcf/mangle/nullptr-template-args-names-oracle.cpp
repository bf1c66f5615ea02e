// Non-type template parameters of type std::nullptr_t (and decltype(nullptr)):
// class and function templates, defaults, a parameter passed on to another
// template, deduction from a class template instance, partial and explicit
// specializations, packs, "class T, T V" with T the null pointer type, and
// nullptr in a decltype signature. The argument is named "LDnE" as g++
// names it (no value). A constexpr std::nullptr_t variable is the same
// argument as nullptr: one instance. g++ 12 makes a separate internal
// instance named after the variable ("L_ZL5cnullE"), so those uses are
// left out of the comparison and checked here alone. Arguments that are
// no nullptr (0, __null, a null pointer, an address) are errors.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z1fILDnEEiv
// CHECK: _Z1hILDnEEi1XIXT_EE
// CHECK: _Z3cmpIPiEDTeqfp_LDnEET_
// CHECK: _Z6deduceIDnLDnEEi1YIT_XT0_EE
// CHECK: _ZN1XILDnEE3ptrEv
// CHECK: _ZN1YIDnLDnEE1gEv
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -DNAMED -s %t/named.o %s
// RUN: powerpc64-linux-gnu-nm %t/named.o | FileCheck --check-prefix=NAMED %s --implicit-check-not=cnullE
// NAMED: W _ZN1XILDnEE7is_nullEv
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck --check-prefix=OUT %s
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-DNAMED %S/../../../e2e/run-c.sh %s' | FileCheck --check-prefix=OUT %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERR %s --implicit-check-not=error
namespace std { typedef decltype(nullptr) nullptr_t; }
extern "C" int printf(const char*, ...);
template <std::nullptr_t N> struct X {
  static int* ptr() { int* p = N; return p; }
  static bool is_null() { return N == nullptr; }
};
template <std::nullptr_t N = nullptr> struct D { static int get() { return N ? 1 : 20; } };
template <std::nullptr_t N> struct S { static const int v = 1; };
template <> struct S<nullptr> { static const int v = 9; };
template <decltype(nullptr) P = nullptr> int f() { return P == nullptr ? 2 : 0; }
template <class T, T V> struct Y { static int g() { return V == nullptr ? 3 : 0; } };
template <> int Y<std::nullptr_t, nullptr>::g() { return 30; }
template <std::nullptr_t N> int h(X<N>) { return 4; }
template <std::nullptr_t N> int pass() { return D<N>::get() + Y<std::nullptr_t, N>::g(); }
template <class T> struct Tag { static const int v = 0; };
template <std::nullptr_t N> struct Tag<X<N> > { static const int v = 5; };
template <std::nullptr_t... Ns> struct Many { static const int n = sizeof...(Ns); };
template <class T> auto cmp(T t) -> decltype(t == nullptr) { return t == nullptr; }
template <class T, T V> int deduce(Y<T, V>) { return 7; }
template <class A, class B> struct same { static const bool v = false; };
template <class A> struct same<A, A> { static const bool v = true; };
constexpr std::nullptr_t cnull = nullptr;
static_assert(same<D<>, D<nullptr> >::v, "one instance");
#ifdef NAMED
static_assert(same<D<cnull>, D<nullptr> >::v, "one instance");
#endif
int main() {
  X<nullptr> x;
  int sum = f() + f<nullptr>() + D<>::get() + h(x) + pass<nullptr>() + Tag<X<nullptr> >::v +
            Many<nullptr, nullptr>::n + cmp((int*)0) + deduce(Y<std::nullptr_t, nullptr>()) + (X<nullptr>::ptr() == 0) +
            S<nullptr>::v;
#ifdef NAMED
  sum += f<cnull>() + D<cnull>::get() + X<cnull>::is_null() - 23;
#endif
  printf(sum == 2 + 2 + 20 + 4 + 50 + 5 + 2 + 1 + 7 + 1 + 9 ? "right\n" : "wrong %d\n", sum);
  return 0;
}
// OUT: right
#ifdef ERRORS
int g;
X<0> a;
// ERR: ([[#@LINE-1]],3): error 460: argument of type "int" is incompatible with template parameter of type "std::nullptr_t"
X<__null> b;
// ERR: ([[#@LINE-1]],8): error 460: argument of type "int" is incompatible with template parameter of type "std::nullptr_t"
X<&g> c;
// ERR: ([[#@LINE-1]],4): error 460: argument of type "int *" is incompatible with template parameter of type "std::nullptr_t"
Y<std::nullptr_t, 0> y;
// ERR: ([[#@LINE-1]],19): error 460: argument of type "int" is incompatible with template parameter of type "std::nullptr_t"
int u = f<1>();
// ERR: ([[#@LINE-1]],8): error 305: no instance of function template "f" matches the argument list
#endif
