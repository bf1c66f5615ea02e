// A call in a function template's signature that depends on no template
// parameter is resolved where the template is declared, and its function
// is spelled by its external name ("L_Z" <encoding> "E"): a plain
// function, an extern "C" one, and declval<T>() in a member template of a
// class template once the class's T is known (the function template's
// instance; its own "T_" is a candidate the later "T_" finds). A call
// whose arguments depend stays a name. Our object's symbols must be the
// reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z1gIiEDTplclL_Z1fiELi1EEcvT__EES0_
// CHECK: _Z2g1IiEDTplclL_Z2cfELi2EEcvT__EES0_
// CHECK: _Z2g2IiEDTcl1kcvT__EEES0_
// CHECK: _ZNK1VIiE3addIdEEDTplclL_Z7declvalIiEOT_vEEcl7declvalIS3_EEES3_

int f(int) { return 1; }
int k(int) { return 2; }
int k(double) { return 3; }
extern "C" int cf(int) { return 4; }
template <class T> T &&declval();
template <class T> decltype(f(1) + T()) g(T) { return 0; }
template <class T> decltype(cf(2) + T()) g1(T) { return 0; }
template <class T> decltype(k(T())) g2(T) { return 0; }
template <class T> struct V {
  template <class S> decltype(declval<T>() + declval<S>()) add(S s) const { return s; }
};
int main() {
  V<int> v;
  v.add(1.0);
  return g(1) + g1(2) + g2(3);
}
