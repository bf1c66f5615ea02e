// Names of function template instances whose signatures hold a value an
// alias template computes with sizeof... of its pack: the pack given as
// another template's whole pack is that pack's count ("sZ"), given with
// other elements the elements themselves ("sP", the pack expansion "Dp"),
// also inside a larger value and over a pack of values (which did not
// match any call before). They stopped with "mangled names of template
// arguments of this form is not available yet". A pack given only as
// single elements ("Sz<U, U>", also of values, or empty) has a known
// count: the value is folded. The names are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z1fIJicEEi1IIXsZT_EE
// CHECK: _Z1gIJiEEi1IIXplsZT_Li1EEE
// CHECK: _Z1hIJiiEEN2enIXgtsZT_Li1EEiE4typeEDpT_
// CHECK: _Z2f1IJcEEi1IIXsPiDpT_EEE
// CHECK: _Z2f3IJLi1ELi2EEEi1IIXsZT_EE
// CHECK: _Z2f5IJiEEi1IIXsZT_EES1_
// CHECK: _Z2f6IJiEEi1IIXmlsPDpT_cELi2EEE
// CHECK: _Z2f7IiEi1IILi2EE
// CHECK: _Z2f8IcEi1IILi4EE
// CHECK: _Z2f9ILi3EEi1IILi2EE
// CHECK: _Z3f10IiEi1IILi0EET_
template <int N> struct I { static const int value = N; };
template <bool B, class T = void> struct en {};
template <class T> struct en<true, T> { typedef T type; };
template <class... T> using Sz = I<sizeof...(T)>;
template <class... T> using Sz2 = I<sizeof...(T) + 1>;
template <class... T> using Twice = I<sizeof...(T) * 2>;
template <int... N> using SzN = I<sizeof...(N)>;
template <class... T> using En = typename en<(sizeof...(T) > 1), int>::type;
template <class... T> int f(Sz<T...>) { return 1; }
template <class... T> int g(Sz2<T...>) { return 2; }
template <class... T> En<T...> h(T...) { return 3; }
template <class... U> int f1(Sz<int, U...>) { return 4; }
template <int... M> int f3(SzN<M...>) { return 5; }
template <class... U> int f5(Sz<U...>, Sz<U...>) { return 6; }
template <class... U> int f6(Twice<U..., char>) { return 7; }
template <class U> int f7(Sz<U, U>) { return 8; }
template <class U> int f8(Sz2<U, int, U>) { return 9; }
template <int M> int f9(SzN<M, M>) { return 10; }
template <class U> int f10(Sz<>, U) { return 11; }
int main() {
  return f<int, char>(I<2>()) + g<int>(I<2>()) + h(1, 2) + f1<char>(I<2>()) + f3<1, 2>(I<2>()) +
         f5<int>(I<1>(), I<1>()) + f6<int>(I<4>()) + f7<int>(I<2>()) + f8<char>(I<4>()) + f9<3>(I<2>()) +
         f10(I<0>(), 1);
}
