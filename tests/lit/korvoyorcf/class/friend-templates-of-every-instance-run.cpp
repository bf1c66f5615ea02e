// A friend template whose qualifier is a class template over the friend's
// own parameters befriends that member of every instance:
// "template<class T> friend int A<T>::f() const;" the ordinary member f,
// "template<class T> template<class U> friend int A<T>::g(U) const;" the
// member template g, and "template<class T> template<class V> friend
// A<T>::operator V*() const;" the conversion function template. Before,
// the first stopped as not available and the others at their second
// header. The values and the instances' symbols are g++'s (its reference
// build turns access control off: g++ refuses the conversion function's
// access, its known defect).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -fno-access-control -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK1A.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -fno-access-control -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK1A.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
#include <stdio.h>

class K;
// A member named through a type that depends on U is looked up in each
// instance, where K is complete.
template<class U, class C> struct dep { typedef C type; };
extern K& kref;

template<class T> struct A {
  T base;
  int f() const;
  template<class U> int g(U u) const;
  template<class U> operator U*() const { return (U*)(((typename dep<U, K>::type&)kref).text + (int)base); }
};

class K {
  int s;
  char text[8];
  template<class T> friend int A<T>::f() const;
  template<class T> template<class U> friend int A<T>::g(U) const;
  template<class T> template<class V> friend A<T>::operator V*() const;
public:
  explicit K(int v) : s(v) { for (int i = 0; i < 8; ++i) text[i] = "private"[i]; }
};

static K k(7);
K& kref = k;

template<class T> int A<T>::f() const { return k.s * 10 + (int)sizeof(T); }
template<class T> template<class U> int A<T>::g(U u) const { return k.s + (int)u + (int)base; }

int main() {
  A<int> a = {1};
  A<char> c = {2};
  A<double> d = {3.5};
  const char* p = c;
  const signed char* q = d;
  printf("%d %d %d %d %d %s %s\n", a.f(), c.f(), d.f(), a.g(3), c.g(2.5), p, (const char*)q);
  return 0;
}
