// The external names of function templates whose signatures name a
// function template with value arguments in an expression ("get<I>(t)",
// "get<I + 1>(t)", "get<0>(t)", a pack expansion of "get<I>(t)..."), and
// of members of classes of std whose signatures repeat their class (the
// class is "St" <name>, substituted as such). Our object's symbols must be
// the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z10apply_implIPFiiiiEiJLj0ELj1ELj2EEEDTclfp_spcl3getIXT1_EEfp0_EEET_RT0_3seqIJXspT1_EEE
// CHECK: _Z3oneIPFiiiiEiLj1EEDTclfp_cl3getIXT1_EEfp0_Ecl3getILi0EEfp0_Ecl3getIXplT1_Li1EEEfp0_EEET_RT0_
// CHECK: _ZNKSt15_Swallow_assignaSIiEERKS_RKT_
// CHECK: _ZNKSt1A1gERKS_

template <unsigned I, class T> int get(T &) { return I; }
template <unsigned... I> struct seq {};
template <class F, class Tuple, unsigned... I>
auto apply_impl(F f, Tuple &t, seq<I...>) -> decltype(f(get<I>(t)...)) { return f(get<I>(t)...); }
template <class F, class Tuple, unsigned I>
auto one(F f, Tuple &t) -> decltype(f(get<I>(t), get<0>(t), get<I + 1>(t))) { return f(get<I>(t), get<0>(t), get<I + 1>(t)); }
int f3(int a, int b, int c) { return a + b + c; }

namespace std {
struct A { const A &g(const A &) const { return *this; } };
template <class T> struct Q { const Q &g(const Q &) const { return *this; } };
struct _Swallow_assign {
  template <class T> const _Swallow_assign &operator=(const T &) const { return *this; }
};
}

int main() {
  int x = 0;
  std::A a; a.g(a);
  std::Q<int> q; q.g(q);
  std::_Swallow_assign s; s = 1;
  return apply_impl(f3, x, seq<0, 1, 2>()) + one<int (*)(int, int, int), int, 1>(f3, x);
}
