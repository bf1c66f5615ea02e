// decltype over a function parameter pack in a function template's
// signature: the operand is read for each instance with one parameter per
// element, and named as g++ names it ("sp" for an expansion, "fp" for the
// parameter, "sZ" for its count). Before, any such signature stopped with
// "decltype over a function template's function parameter packs is not
// available yet"; "decltype(sizeof...(A))" was refused as an expected ")".
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z1gIJiEEDTcl1fspfp_EEDpT_
// CHECK: _Z1gIJidEEDTcl1fspfp_EEDpT_
// CHECK: _Z2g1IJRiRdEEDTcl1fspcl7forwardIT_Efp_EEEDpOS2_
// CHECK: _Z2g2IJicEEDtfp_E3tupIJDpT_EE
// CHECK: _Z2g3IJiiEEDTcl1kLi1Espfp_EEDpT_
// CHECK: _Z2g4IJidEEDTcl1fspdefp_EEDpPT_
// CHECK: _Z2g5IPFiiiEJiEEDTclfp_spfp0_Li0EEET_DpT0_
// CHECK: _Z2g6IJiiiEEDTsZfp_EDpT_
// CHECK: _Z2g7I1SJiiEEDTcldtfp_1mspfp0_EET_DpT0_
// CHECK: _Z2g8IJiEEDTsZT_EDpT_
// CHECK: _Z4callIPFiiEJiEEDTclfp_spfp0_EET_DpT0_
namespace std {
template <class T> struct remove_reference { typedef T type; };
template <class T> struct remove_reference<T&> { typedef T type; };
template <class T> T&& forward(typename remove_reference<T>::type& t) { return static_cast<T&&>(t); }
}
template <class... T> struct tup {};
int f(int, double) { return 1; }
int f(int) { return 2; }
int k(int, int, int) { return 0; }
int h(int x) { return x; }
int two(int, int) { return 2; }
struct S { int m(int, int) { return 1; } };
template <class... A> auto g(A... a) -> decltype(f(a...)) { return f(a...); }
template <class F, class... A> auto call(F fn, A... a) -> decltype(fn(a...)) { return fn(a...); }
template <class... A> auto g1(A&&... a) -> decltype(f(std::forward<A>(a)...)) { return f(std::forward<A>(a)...); }
template <class... A> auto g2(tup<A...> t) -> decltype(t) { return t; }
template <class... A> auto g3(A... a) -> decltype(k(1, a...)) { return 0; }
template <class... A> auto g4(A*... a) -> decltype(f(*a...)) { return 0; }
template <class F, class... A> auto g5(F fn, A... a) -> decltype(fn(a..., 0)) { return fn(a..., 0); }
template <class... A> auto g6(A... a) -> decltype(sizeof...(a)) { return 0; }
template <class T, class... A> auto g7(T t, A... a) -> decltype(t.m(a...)) { return 0; }
template <class... A> auto g8(A... a) -> decltype(sizeof...(A)) { return 0; }
void use() {
  int i = 1;
  double d = 2;
  g(1, 2.0); g(1); call(h, 3);
  g1(i, d); g1(1); g2(tup<int, char>()); g3(2, 3); g4(&i, &d); g5(two, 1); g6(1, 2, 3); g7(S(), 1, 2); g8(1);
}
