// decltype in a function template's signature: an unparenthesized
// id-expression (a function parameter, a qualified member name) or member
// access is "Dt", any other operand "DT"; a parameter named in a later
// parameter of its own list is "fL0p"; unnamed parameters count
// in a parameter's number. Arithmetic over non-type parameters of known
// types has a known type: no decltype in the name. Names as g++ gives them.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z2f1IiEDtfp_ET_
// CHECK: _Z2f2IiEDTfp_ET_
// CHECK: _Z2f3IiEDTplfp_Li1EET_
// CHECK: _Z2f4I1SEDtdtfp_1mET_
// CHECK: _Z2f5I1SEDtptfp_1dEPT_
// CHECK: _Z2f6I1WEDtsrT_2smES1_
// CHECK: _Z2f7IiEvT_DtfL0p_E
// CHECK: _Z2f8IidEvT_T0_DtfL0p0_E
// CHECK: _Z2f9IidEDtfp0_ET_T0_
// CHECK: _Z2g1ILi3EEiv
// CHECK: _Z2g2ILi3EEiv
// CHECK: _Z2g3ILi3EEiv
// CHECK: _Z2g4ILi3EEvi
// CHECK: _ZN1CIiE1gIdEEDtfp_ET_
// CHECK: _ZN1CIiE1hI1SEEDTpldtfp_1mfp0_ET_i
struct S { int m; double d; };
struct W { static int sm; };
int W::sm;
template <class T> auto f1(T x) -> decltype(x) { return x; }
template <class T> auto f2(T x) -> decltype((x)) { return x; }
template <class T> auto f3(T x) -> decltype(x + 1) { return x + 1; }
template <class T> auto f4(T s) -> decltype(s.m) { return s.m; }
template <class T> auto f5(T* s) -> decltype(s->d) { return s->d; }
template <class T> auto f6(T) -> decltype(T::sm) { return T::sm; }
template <class T> void f7(T x, decltype(x) y) {}
template <class T, class U> void f8(T, U u, decltype(u)) {}
template <class T, class U> auto f9(T, U u) -> decltype(u) { return u; }
template <int N> auto g1() -> decltype(N) { return N; }
template <int N> auto g2() -> decltype(N + 1) { return N; }
template <int N> auto g3() -> decltype((N)) { return N; }
template <int N> void g4(decltype(N) x) {}
template <class T> struct C {
  template <class U> auto g(U u) -> decltype(u) { return u; }
  template <class U> auto h(U u, T t) -> decltype(u.m + t) { return u.m + t; }
};
void use() {
  S s{1, 2.0};
  f1(1); f2(1); f3(1); f4(s); f5(&s); f6(W()); f7(1, 2); f8(1, 2.0, 3.0); f9(1, 2.0);
  g1<3>(); g2<3>(); g3<3>(); g4<3>(1);
  C<int> c; c.g(1.0); c.h(s, 2);
}
