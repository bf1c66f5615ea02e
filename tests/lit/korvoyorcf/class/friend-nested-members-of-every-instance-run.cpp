// "template<class T> friend T A<T>::In::g();" befriends g of the class In
// nested in every instance of A (a member function template of it under a
// second header, a member of a class nested twice too, a conversion
// function "A<T>::In::operator int()"); before, it stopped as not
// available. The members defined outside read the befriending
// class's private members for each instance made. The values and the
// instances' symbols are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWVu] \(_ZN.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWVu] \(_ZN.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
#include <stdio.h>
template<class T> struct A {
  struct In { T g(); template<class U> U h(U); struct In2 { int k(); }; operator int(); };
  void plain();
};
class B {
  int secret;
  static int count;
  template<class T> friend T A<T>::In::g();
  template<class T> template<class U> friend U A<T>::In::h(U);
  template<class T> friend int A<T>::In::In2::k();
  template<class T> friend A<T>::In::operator int();
public:
  B() : secret(42) {}
};
int B::count = 3;
template<class T> T A<T>::In::g() { B b; return static_cast<T>(b.secret + B::count); }
template<class T> template<class U> U A<T>::In::h(U u) { B b; return u + b.secret; }
template<class T> int A<T>::In::In2::k() { return B::count * 2; }
template<class T> A<T>::In::operator int() { B b; return b.secret - sizeof(T); }
int main() {
  A<int>::In i;
  A<long>::In l;
  A<char>::In::In2 n;
  printf("%d %ld %d %d %d %d\n", i.g(), l.g(), i.h(1), n.k(), int(i), int(l));
  return 0;
}
