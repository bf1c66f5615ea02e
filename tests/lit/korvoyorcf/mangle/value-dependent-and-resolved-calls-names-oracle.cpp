// decltype of an expression whose value alone depends on the template's
// parameters (a constexpr function called with a non-type parameter of a
// known type) is the type, as g++ takes it ("i", "l"); one whose type may
// depend (sizeof(T), S{N}, a parameter of type T) keeps its expression. A
// call in the operand that depends on no parameter but names an overloaded
// function or a function template is named by the function overload
// resolution or deduction picks ("L_Z2ovdE", "L_Z2tfIdEiT_E"). Before,
// the first was named by its expression and the second by its name alone.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z2r1IiEDTplfp_clL_Z2ovdELd4000000000000000EEET_
// CHECK: _Z2r2IiEDTplfp_clL_Z2tfIdEiT_ELd4000000000000000EEES1_
// CHECK: _Z2r3IiEDTplcl2tffp_EclL_Z2oviELi1EEET_
// CHECK: _Z2r4IiEDTplfp_clL_Z3dediELi1EEET_
// CHECK: _Z2v1ILi3EEiv
// CHECK: _Z2v2ILi3EEvi
// CHECK: _Z2v3ILi2EElv
// CHECK: _Z2v4ILi1EEiv
// CHECK: _Z2v5ILi1EEiv
// CHECK: _Z2v6IiEDTstT_ES0_
// CHECK: _Z2v7ILi1EEDTtl1ST_EEv
// CHECK: _Z2v8IlLl2EEDTcl2cfT0_EEv
// CHECK: _Z2v9ILi1EEdv
constexpr int cf(int n) { return n * 2; }
constexpr long cl(long n) { return n; }
int ov(int) { return 0; }
double ov(double) { return 0; }
auto ded(int x) { return x; }
template <class T> int tf(T) { return 0; }
struct S { int m; };
template <int N> auto v1() -> decltype(cf(N)) { return 0; }
template <int N> void v2(decltype(cf(N))) {}
template <int N> auto v3() -> decltype(cl(N) + 1) { return 0; }
template <int N> auto v4() -> decltype(-cf(N) * 2) { return 0; }
template <int N> auto v5() -> decltype(ov(N)) { return 0; }
template <class T> auto v6(T t) -> decltype(sizeof(T)) { return 0; }
template <int N> auto v7() -> decltype(S{N}) { return {}; }
template <class T, T N> auto v8() -> decltype(cf(N)) { return 0; }
template <int N> auto v9() -> decltype(N ? 1 : 2.0) { return 0; }
template <class T> auto r1(T t) -> decltype(t + ov(2.0)) { return 0; }
template <class T> auto r2(T t) -> decltype(t + tf(2.0)) { return 0; }
template <class T> auto r3(T t) -> decltype(tf(t) + ov(1)) { return 0; }
template <class T> auto r4(T t) -> decltype(t + ded(1)) { return 0; }
void use() {
  v1<3>(); v2<3>(1); v3<2>(); v4<1>(); v5<1>(); v6(1); v7<1>(); v8<long, 2>(); v9<1>();
  r1(1); r2(1); r3(1); r4(1);
}
