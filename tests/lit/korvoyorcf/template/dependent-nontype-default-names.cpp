// A non-type parameter's default over the earlier parameters, in a use
// whose arguments are another template's parameters (an alias in a member
// template's default, an alias in a return type): the mangled name spells
// the default's expression with those arguments put in, as g++ does.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -fno-exceptions -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z4passIdEN9enable_ifIXgtplstT_Li1ELi2EES1_E4typeES1_
// CHECK: _ZN3boxIiE4takeIdEEN9enable_ifIXsrNS0_2okIT_NS2_IXntsr7is_sameIS4_S0_E5valueES4_E4typeEEE5valueEiE4typeES4_
template<bool B, class T = void> struct enable_if {};
template<class T> struct enable_if<true, T> { typedef T type; };
template<class A, class B> struct is_same { static constexpr bool value = false; };
template<class A> struct is_same<A, A> { static constexpr bool value = true; };
struct yes { static constexpr bool value = true; };
template<class T> struct box {
  template<class F, bool Self = is_same<F, box>::value> using not_self = typename enable_if<!Self, F>::type;
  template<class F, class D = not_self<F>> struct ok : yes {};
  template<class F> typename enable_if<ok<F>::value, int>::type take(F) { return 1; }
};
template<class T, int N = sizeof(T) + 1> using sized = typename enable_if<(N > 2), T>::type;
template<class T> sized<T> pass(T t) { return t; }
int main() { box<int> b; return b.take(2.0) + pass(3L) + (int)pass(4.0); }
