// Function template instances whose signatures hold an alias template's
// value with a cast: "(type)" ("cv") and static_cast ("sc") over a pack's
// count, a parameter, a quotient and sizeof; a pack given as single
// elements is counted and folded. They stopped with "mangled names of
// template arguments of this form" (static_cast with "sizeof... in the
// declaration of a template"). The names and the values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z2c1IJicEEi1IIXcvisZT_EE
// CHECK: _Z2c2IJiEEi1IIXscisZT_EE
// CHECK: _Z2c3ILi5EEi1LIXcvlT_EE
// CHECK: _Z2c4ILi6EEi1IIXcvidvT_Lj2EEE
// CHECK: _Z2c5IiEi1IIXcvistT_EES1_
// CHECK: _Z2c6IcEi1IILi2EE
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo "exit $?"' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static %s -o %t/gxx && sh -c 'qemu-ppc %t/gxx; echo "exit $?"' > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
template <int N> struct I { static const int value = N; };
template <long N> struct L { };
template <class... T> using CSz = I<(int)sizeof...(T)>;
template <class... T> using SSz = I<static_cast<int>(sizeof...(T))>;
template <int N> using Neg = L<(long)N>;
template <int N> using Half = I<(int)(N / 2u)>;
template <class T> using SzT = I<(int)sizeof(T)>;
template <class... T> int c1(CSz<T...>) { return 1; }
template <class... T> int c2(SSz<T...>) { return 2; }
template <int N> int c3(Neg<N>) { return 3; }
template <int N> int c4(Half<N>) { return 4; }
template <class T> int c5(SzT<T>, T) { return 5; }
template <class U> int c6(CSz<U, U>) { return 6; }
int main() {
  return c1<int, char>(I<2>()) + c2<int>(I<1>()) * 2 + c3<5>(L<5>()) * 3 + c4<6>(I<3>()) * 4 + c5(I<4>(), 1) * 5 +
         c6<char>(I<2>()) * 6;
}
