// The external names of function template instances whose signatures
// hold decltype over the template's parameters: calls, member access
// (".", "->"), functional casts with parentheses and braces, sizeof of a
// type, braced lists, unary and binary operators, literals and the comma, in the result
// and in the parameters; array bounds that are a non-type parameter or are
// computed from the parameters; non-type template arguments computed from
// them (enable_if conditions). Our object's function template names must
// be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[0-9]' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[0-9]' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z2a5IiEiPAqugtstT_Li1ELi1ELin1E_i
// CHECK: _Z2f1I1AEDTcmcldtcl7declvalIT_EE1fEcvc_EEi
// CHECK: _Z2f5I1AEDtdtcl7declvalIT_EE1mEi
// CHECK: _Z2m1I1PiEDTclsrT_2okIT0_EEES1_

namespace std { template <class T> T &&declval(); }
using std::declval;
struct A { int f() { return 1; } int m; int g(int) { return 0; } };
template <class T> auto f1(int) -> decltype(declval<T>().f(), char()) { return 0; }
template <class T, class U> auto f2(int) -> decltype(T() + U()) { return 0; }
template <class T> decltype(declval<T>().f()) f3(int) { return 0; }
template <class T> decltype(std::declval<T>().f()) f4(int) { return 0; }
template <class T> decltype(std::declval<T>().m) f5(int) { return 0; }
template <class T> decltype(std::declval<T>().g(1)) f6(int) { return 0; }
template <class T> int f7(decltype(T{}) * = 0) { return 0; }
template <class T> int f8(decltype(sizeof(T)) * = 0) { return 0; }
template <class T> int f9(decltype(declval<T *>()->f()) * = 0) { return 0; }
template <class T> int f10(decltype(-T()) * = 0) { return 0; }
template <class T> int f11(decltype(T() == 2) * = 0) { return 0; }
template <class T> int f12(decltype((T())) * = 0) { return 0; }
template <class T> int f13(decltype(T(1)) * = 0) { return 0; }
template <class T> int f14(decltype(T() ? T() : 1) * = 0) { return 0; }
template <class T> decltype(declval<T>().f()) f15(T, decltype(declval<T>().f())) { return 0; }
template <class T> void take(const T &);
template <class T> int f16(T, decltype(take<const T &>({})) * = 0) { return 0; }
template <class T> int f17(T, decltype(take<T>(T{})) * = 0, decltype(take<T>(T())) * = 0) { return 0; }
template <class T> int a1(char (*)[sizeof(T) - 1]) { return 1; }
template <class T> int a2(char (*)[sizeof(T)]) { return 1; }
template <int N> int a3(char (*)[N]) { return 1; }
template <int N> int a4(char (*)[N - 1]) { return 1; }
template <class T> int a5(int (*)[sizeof(T) > 1 ? 1 : -1]) { return 1; }
template <class T, int N> int a6(T (*)[N * 2 + 1]) { return 1; }
int arrays() { return a1<int>(0) + a2<char>(0) + a3<1>(0) + a4<2>(0) + a5<int>(0) + a6<long, 3>(0); }
int main() {
  f1<A>(0); f2<int, double>(0); f3<A>(0); f4<A>(0); f5<A>(0); f6<A>(0); f7<int>(); f8<int>(); f9<A>();
  f10<int>(); f11<int>(); f12<int>(); f13<int>(); f14<int>(); f15(A(), 1); f16(1); f17(2.0);
}
// enable_if's condition computed from the parameters.
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };
template <class T> typename enable_if<is_int<T>::value, int>::type pick(T) { return 1; }
template <class T> typename enable_if<!is_int<T>::value, int>::type pick(T) { return 2; }
template <class T> typename enable_if<(sizeof(T) > 1), int>::type width(T) { return 1; }
template <class T> typename enable_if<sizeof(T) == 1, int>::type width(T) { return 2; }
int conditions() { return pick(1) + pick(1.0) + width(1) + width('c'); }
// The function's own parameters in a trailing decltype.
template <class T, class U> auto add(T a, U b) -> decltype(a + b) { return a + b; }
template <class T> auto call_on(T t) -> decltype(t.f()) { return t.f(); }
double parameters() { return add(1, 2.5) + call_on(A()); }
// Over parameter packs.
template <class... T> int count(T...) { return 0; }
template <class... T> auto counted(int) -> decltype(count(declval<T>()...)) { return 1; }
template <class... C> struct all_int { static const bool value = true; };
template <class... C> typename enable_if<all_int<C...>::value, int>::type ints(C...) { return 1; }
int packs() { return counted<int, char>(0) + counted<>(0) + ints(1, 2) + ints(); }
// The count of a pack.
template <class... T> typename enable_if<sizeof...(T) == 2, int>::type pair_of(T...) { return 1; }
template <class... T> int counted_bound(char (*)[sizeof...(T) + 1] = 0) { return sizeof...(T); }
int counts() { return pair_of(1, 2) + counted_bound<int, char>(); }
// Members of a parameter's class named with "template" and template
// arguments ("PC::template ok<U>()", "t.template get<U>()") and without.
struct P {
  template <class U> static int ok() { return 1; }
  static int plain() { return 2; }
  template <class U> U get() { return U(); }
  static const int value = 3;
};
template <class PC, class U> auto m1(PC) -> decltype(PC::template ok<U>()) { return 0; }
template <class PC> auto m2(PC) -> decltype(PC::plain()) { return 0; }
template <class PC, class U> auto m3(PC t) -> decltype(t.template get<U>()) { return U(); }
template <class PC, class U> auto m4(PC *t) -> decltype(t->template get<U>() + PC::value) { return 0; }
template <class PC, class U, class V> int m5(decltype(PC::template ok<U>() + PC::template ok<V>()) * = 0) { return 0; }
int members() { return m1<P, int>(P()) + m2(P()) + m3<P, char>(P()) + m4<P, long>(0) + m5<P, int, char>(); }
