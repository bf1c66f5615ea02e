// The external names of member function templates of class templates whose
// signatures compute from both templates' parameters: the class's argument
// is spelled as a literal (an enumerator of its enumeration type) beside
// the member template's own parameters, in template arguments, enable_if
// conditions with sizeof and traits, and decltype results; a dependent
// name's functional cast ("typename S<sizeof(T)>::type()") in a decltype
// operand; a data member in a trailing result, named alone ("(*this).t")
// or through "this" (which the instance's result reads). Our object's
// symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _ZNK1UILi2EE2enILi3EEES_IXplplLi2EL1E2ET_EES_IXT_EE
// CHECK: _ZNK1UILi2EEmlILi3EEES_IXplLi2ET_EES_IXT_EE
// CHECK: _ZNK1UILin1EE3subILi3EEES_IXmimlLin1ET_Li1EEES_IXT_EE
// CHECK: _ZNK1VIiE3mulIlEEDTmldtdefpT1tfp_ET_
// CHECK: _ZNK1VIiE4mul2IfEEDTmlptfpT1tfp_ET_

template <class T> T &&declval();
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };
template <int N> struct S { typedef int type; };
enum E { e1 = 1, e2 = 2 };

template <int M> struct U {
  int v;
  template <int N> U<M + N> operator*(U<N>) const { U<M + N> r; r.v = v * 10 + N; return r; }
  template <int N> U<M * N - 1> sub(U<N>) const { return U<M * N - 1>(); }
  template <int N> U<(M > N)> cmp(U<N>) const { return U<(M > N)>(); }
  template <int N> U<M + e2 + N> en(U<N>) const { return U<M + e2 + N>(); }
  template <class T> typename enable_if<(sizeof(T) > M), int>::type big(T) const { return 1; }
  template <class T> decltype(declval<T>() + M) plus(T t) const { return t + M; }
};
template <class T> struct V {
  T t;
  template <class A> typename enable_if<is_int<A>::value && sizeof(T) == sizeof(A), int>::type same(A) const { return 1; }
  template <int N> U<sizeof(T) + N> sz() const { return U<sizeof(T) + N>(); }
  template <class A> decltype(typename S<sizeof(A)>::type() + T()) cast(A) const { return 0; }
  template <class A> auto mul(A a) const -> decltype(t * a) { return t * a; }
  template <class A> auto mul2(A a) const -> decltype(this->t * a) { return t * a; }
};
struct W {
  int t;
  template <class A> auto mul(A a) const -> decltype(t * a) { return t * a; }
};
int main() {
  U<2> a; a.v = 1;
  U<3> b; b.v = 2;
  U<-1> m;
  U<5> c = a * b;
  a.sub(b); m.sub(b); a.cmp(b); a.en(b); a.big(1L); a.big((long long)1); a.plus(3.0);
  V<int> vi; vi.t = 1;
  vi.same(3); vi.sz<4>(); vi.cast('c');
  V<char> vc; vc.cast(1.0);
  W w; w.t = 2;
  vi.mul(2L); vi.mul2(1.5f); w.mul(3);
  return c.v == 13 ? 0 : 1;
}
