// Floating literals in the operands of a function template's signature are
// named by the target's bytes of their value ("Ld3ff0000000000000E", a
// negated one by the negative value's), and an array bound computed from
// the function's own parameters ("int (*)[sizeof(x)]") is the expression,
// read again for each instance. Before, the first stopped the compilation
// and the second was named by a bound of 1.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z2b1IiEvT_PAszfL0p__i
// CHECK: _Z2b2IdEvT_PAplszfL0p_Li1E_c
// CHECK: _Z2b3IiLi3EEvRAT0__T_PAszfL0p__c
// CHECK: _Z2b4IcEvT_iPA4_c
// CHECK: _Z2d1IiEDTplfp_Ld3ff0000000000000EET_
// CHECK: _Z2d2IiEDTplfp_Ldbff0000000000000EET_
// CHECK: _Z2d3IiEDTplfp_Ld3fb999999999999aEET_
// CHECK: _Z2d4IiEDTplfp_Lf3fc00000EET_
// CHECK: _Z2d5IiEDTplfp_Ld8000000000000000EET_
// CHECK: _Z2d6IiEDTplfp_cvfLd4000000000000000EET_
// CHECK: _Z2d7IcEDTmlfp_Le4000000000000000EET_
// CHECK: _Z2d8IiEDTplfp_Lf00000000EET_
template <class T> auto d1(T x) -> decltype(x + 1.0) { return x; }
template <class T> auto d2(T x) -> decltype(x + -1.0) { return x; }
template <class T> auto d3(T x) -> decltype(x + 0.1) { return x; }
template <class T> auto d4(T x) -> decltype(x + 1.5f) { return x; }
template <class T> auto d5(T x) -> decltype(x + -0.0) { return x; }
template <class T> auto d6(T x) -> decltype(x + (float)2.0) { return x; }
template <class T> auto d7(T x) -> decltype(x * 2.0L) { return x; }
template <class T> auto d8(T x) -> decltype(x + 0.0f) { return x; }
template <class T> void b1(T x, int (*)[sizeof(x)]) {}
template <class T> void b2(T x, char (*)[sizeof(x) + 1]) {}
template <class T, int N> void b3(T (&a)[N], char (*)[sizeof(a)]) {}
template <class T> void b4(T x, int n, char (*)[sizeof(n)]) {}
void use() {
  d1(1); d2(1); d3(1); d4(1); d5(1); d6(1); d7('c'); d8(1);
  int a[3];
  b1(1, nullptr); b2(2.0, nullptr); b3(a, nullptr); b4('c', 1, nullptr);
}
