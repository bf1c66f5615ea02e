// "template<class T> friend A<T>::operator T();" befriends the conversion
// function (no template) of every instance of A whose target type has that
// form: its body reads B's private members in A<int>, A<double> and
// A<char>. Before, it stopped as not available. The values are g++'s (its
// reference build turns access control off: g++ refuses the access, its
// known defect).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -fno-access-control -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

template<class T> struct A {
  T v;
  operator T();
  operator const T*() const;
};

class B {
  int s = 41;
  char text[8];
  template<class T> friend A<T>::operator T();
  template<class T> friend A<T>::operator const T*() const;
public:
  B() { for (int i = 0; i < 8; ++i) text[i] = "private"[i]; }
};

static B b;
template<class T> A<T>::operator T() { return v + (T)b.s; }
template<class T> A<T>::operator const T*() const { return (const T*)b.text + (int)v; }

int main() {
  A<int> a = {1};
  A<double> d = {0.5};
  A<char> c = {2};
  int i = a;
  double x = d;
  char ch = c;
  const char* p = c;
  printf("%d %.1f %d %s\n", i, x, ch, p);
  return 0;
}
