// "alignas(pack...)": the largest alignment among the elements, each element
// checked as a lone alignas operand is, in the instance that writes the
// expansion out; a hand-written list of operands stays an error.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --no_code_gen %s 2>&1 | FileCheck %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --no_code_gen -DVALID %s 2>&1 | FileCheck --check-prefix=VALID --allow-empty %s
// VALID-NOT: error
#ifdef VALID
// The largest wherever it stands in the pack (g++ 12 takes the last one for
// a class head).
template <class... A> struct alignas(A...) W { char c; };
static_assert(alignof(W<long long, char>) == 8, "");
static_assert(alignof(W<char, long long>) == 8, "");
static_assert(alignof(W<>) == 1 && sizeof(W<>) == 1, "");
template <int... N> struct T { char c; alignas(N...) short x; };
static_assert(alignof(T<32, 0, 4>) == 32 && sizeof(T<32, 0, 4>) == 64, "");
static_assert(alignof(T<>) == 2 && sizeof(T<>) == 4, "");
// One element is a lone operand.
template <class... A> struct S { alignas(A...) char c; };
static_assert(alignof(S<double>) == 8 && alignof(S<>) == 1, "");
#elif !defined(VARS)
template <int... N> struct T { alignas(N...) int x; };
template <class... A> struct S { alignas(A...) char c; };
template <class... A> struct SI { char d; alignas(A...) char c; };
template <class... A> struct R { alignas(A) char c; };
template <class... A> struct Two { template <int... N> struct In { alignas(A..., N...) char d; }; };
struct I;
T<3, 8> t1;
T<16, -4> t2;
T<2> t3;
S<void> s1;
S<int(int)> s2;
SI<char, I> s3;
Two<int>::In<4> w;
alignas(int, double) char g2;
alignas() char g3;
// CHECK: (24,{{[0-9]+}}): error: parameter pack "A" was referenced but not expanded
// CHECK: (21,{{[0-9]+}}): error: invalid alignment value specified by attribute
// CHECK: detected during instantiation of class template "T<3, 8>" at line 27
// CHECK: (21,{{[0-9]+}}): error: invalid argument to attribute "alignas"
// CHECK: (21,{{[0-9]+}}): error: alignment cannot be set to less than the default alignment
// CHECK: detected during instantiation of class template "T<2>" at line 29
// CHECK: (22,{{[0-9]+}}): error: incomplete type is not allowed
// CHECK: detected during instantiation of class template "S<void>" at line 30
// CHECK: (22,{{[0-9]+}}): error: a function type is not allowed here
// CHECK: (23,{{[0-9]+}}): error: incomplete type is not allowed
// CHECK: detected during instantiation of class template "SI<char, I>" at line 32
// Only one pack expansion is an operand.
// CHECK: (25,{{[0-9]+}}): error: expected a ")"
// CHECK: detected during instantiation of class template "Two<int>::In<4>" at line 33
// CHECK: (34,{{[0-9]+}}): error: expected a ")"
// CHECK: (35,{{[0-9]+}}): error: attribute "alignas" does not allow an empty argument list
#endif
// Variable templates read the declaration over their parameters first: an
// operand over them waits for the instance (the alignments are g++'s).
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -DVARS -s %t.s %s
// RUN: grep -B1 -e "^_Z.*:$" %t.s | FileCheck --check-prefix=VARS %s
// VARS: .align 3
// VARS-NEXT: _Z3bufIJdiEE:
// VARS: .align 4
// VARS-NEXT: _Z1wILi16EE:
// VARS: .align 5
// VARS-NEXT: _Z2w2IJLi4ELi32EEE:
// VARS: .align 3
// VARS-NEXT: _Z1vIxE:
// An expansion over an expression of the pack (error 18 before).
// VARS: .align 4
// VARS-NEXT: _Z2szIJcA16_csEE:
// VARS: .align 3
// VARS-NEXT: _Z2alIJidEE:
#ifdef VARS
template <class... A> alignas(A...) char buf[8] = {};
template <int N> alignas(N) char w[8] = {};
template <int... N> alignas(N...) char w2[8] = {};
template <class T> alignas(T) char v[8] = {};
template <class... A> alignas(sizeof(A)...) char sz[3] = {};
template <class... A> alignas(alignof(A)...) char al[3] = {};
char* use() {
  return buf<double, int> + w<16>[0] + w2<4, 32>[0] + v<long long>[0] + sz<char, char[16], short>[0] + al<int, double>[0];
}
#endif
