// decltype operands of function template signatures with increments,
// assignments, alignof, casts, new and delete, the conditional, member
// pointer access and throw: each named as g++ names it (they stopped with
// "mangled names of decltype operands of this form"). "__alignof__" is a
// vendor's operator ("u11__alignof__"); g++ also gives those instances
// their older names ("az", "at") as aliases, left out of the comparison.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+exceptions --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++17 -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sed '/^_Z2v/{/__alignof__/!d}' | sort -u > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK-DAG: _Z2a1IiEDTppfp_ET_
// CHECK-DAG: _Z2a2IiEDTmmfp_ET_
// CHECK-DAG: _Z2a3IiEDTpp_fp_ET_
// CHECK-DAG: _Z2a4IiEDTaSfp_aSfp0_Li2EET_S1_
// CHECK-DAG: _Z2a5IiEDTcmcmcmcmcmcmcmcmcmrSfp_Li1EeOfp_Li2EoRfp_Li3EaNfp_Li4ErMfp_Li5EdVfp_Li6EmLfp_Li7EmIfp_Li8EpLfp_Li9ElSfp_Li1EET_
// CHECK-DAG: _Z2b1IiEDTatT_ES0_
// CHECK-DAG: _Z2b2IiEDTazfp_ET_
// CHECK-DAG: _Z2v1IiEDTu11__alignof__T_EES0_
// CHECK-DAG: _Z2v2IiEDTplu11__alignof__Xfp_EEatPT_ES0_
// CHECK-DAG: _Z2c1IiEDTccPKT_fp_EPS0_
// CHECK-DAG: _Z2c2IiEDTrcPcfp_EPT_
// CHECK-DAG: _Z2c3I1BEDTdcP1Dfp_EPT_
// CHECK-DAG: _Z2c4IiEDTcvlplfp_Li1EET_
// CHECK-DAG: _Z2n1IiEDTnw_T_pifp_EES0_
// CHECK-DAG: _Z2n2IiEDTnw_T_EES0_
// CHECK-DAG: _Z2n3IiEDTna_A3_T_EES0_
// CHECK-DAG: _Z2n4IiEDTnw_T_ilfp_EES0_
// CHECK-DAG: _Z2n5IiEDTnwfp__T_piLi1EEEPS0_
// CHECK-DAG: _Z2n6IiEDTgsnw_T_piEES0_
// CHECK-DAG: _Z2n7IiEDTnw_T_EES0_
// CHECK-DAG: _Z2d1IiEDTdlfp_EPT_
// CHECK-DAG: _Z2d2IiEDTdafp_EPT_
// CHECK-DAG: _Z2d3IiEDTgsdlfp_EPT_
// CHECK-DAG: _Z2q1IiEDTqufp_fp0_aSfp_Li2EET_S1_
// CHECK-DAG: _Z2m1I1SEDTdsfp_fp0_ET_MS2_i
// CHECK-DAG: _Z2m2I1SEDTpmfp_fp0_EPT_MS2_i
// CHECK-DAG: _Z2t1IiEDTtwfp_ET_
// CHECK-DAG: _Z2t2IiEDTcmfp_trET_
struct B { virtual ~B(); };
struct D : B {};
B::~B() {}
struct S { int m; };
void* operator new(decltype(sizeof 0), void*);
template <class T> auto a1(T x) -> decltype(x++) { return x; }
template <class T> auto a2(T x) -> decltype(x--) { return x; }
template <class T> auto a3(T x) -> decltype(++x) { return x; }
template <class T> auto a4(T x, T y) -> decltype(x = y = 2) { return x; }
template <class T> auto a5(T x) -> decltype(x >>= 1, x ^= 2, x |= 3, x &= 4, x %= 5, x /= 6, x *= 7, x -= 8, x += 9, x <<= 1) { return x; }
template <class T> auto b1(T x) -> decltype(alignof(T)) { return 1; }
template <class T> auto b2(T x) -> decltype(alignof(x)) { return 1; }
template <class T> auto v1(T x) -> decltype(__alignof__(T)) { return 1; }
template <class T> auto v2(T x) -> decltype(__alignof__(x) + alignof(T*)) { return 1; }
template <class T> auto c1(T* x) -> decltype(const_cast<const T*>(x)) { return x; }
template <class T> auto c2(T* x) -> decltype(reinterpret_cast<char*>(x)) { return 0; }
template <class T> auto c3(T* x) -> decltype(dynamic_cast<D*>(x)) { return 0; }
template <class T> auto c4(T x) -> decltype((long)(x + 1)) { return 1; }
template <class T> auto n1(T x) -> decltype(new T(x)) { return 0; }
template <class T> auto n2(T x) -> decltype(new T) { return 0; }
template <class T> auto n3(T x) -> decltype(new T[3]) { return 0; }
template <class T> auto n4(T x) -> decltype(new T{x}) { return 0; }
template <class T> auto n5(T* x) -> decltype(new (x) T(1)) { return 0; }
template <class T> auto n6(T x) -> decltype(::new T()) { return 0; }
template <class T> auto n7(T x) -> decltype(new (T)) { return 0; }
template <class T> auto d1(T* x) -> decltype(delete x) {}
template <class T> auto d2(T* x) -> decltype(delete[] x) {}
template <class T> auto d3(T* x) -> decltype(::delete x) {}
template <class T> auto q1(T x, T y) -> decltype(x ? y : x = 2) { return x; }
template <class T> auto m1(T x, int T::*p) -> decltype(x.*p) { return x.*p; }
template <class T> auto m2(T* x, int T::*p) -> decltype(x->*p) { return x->*p; }
template <class T> auto t1(T x) -> decltype(throw x) {}
template <class T> auto t2(T x) -> decltype(x, throw) {}
void use() {
  int i = 0;
  D d;
  S s{1};
  a1(1); a2(1); a3(1); a4(1, 2); a5(1);
  b1(1); b2(1); v1(1); v2(1);
  c1(&i); c2(&i); c3((B*)&d); c4(1);
  n1(1); n2(1); n3(1); n4(1); n5(&i); n6(1); n7(1);
  d1(&i); d2(&i); d3(&i);
  q1(1, 2); m1(s, &S::m); m2(&s, &S::m); t1(1); t2(1);
}
