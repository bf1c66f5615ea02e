// "extern template struct A<int>;" leaves A<int>'s own members to another
// unit, but not the instances of its member templates: a unit that uses
// A<int>::h<char> defines it (as g++ does: the library defines none of
// them; std::string's _M_construct<const char*> was left undefined).
// Defined out of the class and in it, also one of a nested class's member
// template; the class's own member g stays undefined.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\(_ZN1A.*\)$/\2 \1/p' | grep -v 'E1iEv' | sed 's/ [WT]$/ defined/' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \(_ZN1A.*\)$/\2 \1/p' | grep -v 'E1iEv' | sed 's/ [WT]$/ defined/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK-DAG: _ZN1AIiE1fIdEEiT_ defined
// CHECK-DAG: _ZN1AIiE1gEv U
// CHECK-DAG: _ZN1AIiE1hIcEEiT_ defined
// CHECK-DAG: _ZN1AIiE1hIPKcEEiT_S4_St20forward_iterator_tag defined

namespace std { struct forward_iterator_tag {}; }
template <class T> struct A {
  template <class U> int f(U u) { return (int)u + 1; }
  template <class U> int h(U u);
  template <class It> int h(It a, It b, std::forward_iterator_tag);
  int g();
  int i() { return 3; }
};
template <class T> int A<T>::g() { return 2; }
template <class T> template <class U> int A<T>::h(U u) { return (int)u + 4; }
template <class T> template <class It> int A<T>::h(It a, It b, std::forward_iterator_tag) { return (int)(b - a); }
extern template struct A<int>;
int use() {
  A<int> a;
  const char* s = "abc";
  return a.f(1.5) + a.g() + a.h('c') + a.i() + a.h(s, s + 2, std::forward_iterator_tag());
}
