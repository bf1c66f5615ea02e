// "template<class U> friend int A<int>::f(U) const;" befriends the member
// function templates of one class template instance (named through a
// namespace and a nested class too; the instance is made where the friend
// names it); "template<class T> friend A<int>::operator T*() const;" a
// conversion function template of it. Before, these stopped as not
// available. The values and the instances' symbols are g++'s (its
// reference build turns access control off: g++ refuses the conversion
// function's access, its known defect).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -fno-access-control -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_ZN.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -fno-access-control -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZN.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
#include <stdio.h>

class K;
// A member named through a type that depends on U is looked up in each
// instance, where K is complete.
template<class U, class C> struct dep { typedef C type; };
extern K& kref;

template<class T> struct A {
  T base;
  template<class U> int f(U u) const;
  template<class U> operator U*() const { return (U*)(((typename dep<U, K>::type&)kref).text + base); }
};
namespace N {
template<class T> struct B {
  struct In {
    template<class U> static long g(U);
  };
};
}

class K {
  int s;
  char text[8];
public:
  explicit K(int v) : s(v) { for (int i = 0; i < 8; ++i) text[i] = "private"[i]; }
  template<class U> friend int A<int>::f(U) const;
  template<class V> friend A<int>::operator V*() const;
  template<class U> friend long N::B<A<char> >::In::g(U);
};

static K k(7);
K& kref = k;

template<class T> template<class U> int A<T>::f(U u) const { return k.s + (int)u + (int)base; }
template<class T> template<class U> long N::B<T>::In::g(U u) { return k.s * 100L + (long)sizeof(U) + (long)u; }

int main() {
  A<int> a = {1};
  const char* p = a;
  printf("%d %d %s %ld %ld\n", a.f(3), a.f(2.5), p, N::B<A<char> >::In::g('a'), N::B<A<char> >::In::g(2.0));
  return 0;
}
