// Members of a member class template of a class nested in a class template,
// defined outside them all ("template<class T> template<class U> int
// P<T>::A::C<U>::g()", two classes deep too, in a namespace): a static and a
// const member function, a static data member, a constructor and a member
// function template, made for each instance with T bound to the enclosing
// instance's arguments, also for an instance named before the definitions.
// Before, each was error 245 (not a member of "P<int>::A::C<U>"). The
// values and the members' symbols are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_ZN.*1P.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZN.*1P.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
// RUN: FileCheck %s < %t/ours.sym
// CHECK: _ZN1PIiE1A1CIcE1gEv
// CHECK: _ZN2ns1PIsE1A1B1DIiE1kEv
// The static data members are weak objects here (g++ makes them unique).
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck --check-prefix=DATA %s
// DATA: V _ZN1PIcE1A1CIdE1sE
// DATA: V _ZN1PIiE1A1CIcE1sE
#include <stdio.h>

template <class T> struct P {
  struct A {
    template <class U> struct C {
      static int g();
      int h(U u) const;
      static int s;
      template <class V> static int m(V);
    };
  };
};
// Named before the definitions.
typedef P<int>::A::C<char> early;
template <class T> template <class U> int P<T>::A::C<U>::g() { return sizeof(T) * 10 + sizeof(U); }
template <class T> template <class U> int P<T>::A::C<U>::h(U u) const { return (int)u + (int)sizeof(T); }
template <class T> template <class U> int P<T>::A::C<U>::s = sizeof(T) + 100 * sizeof(U);
template <class T> template <class U> template <class V> int P<T>::A::C<U>::m(V v) {
  return (int)v + sizeof(T) * 10 + sizeof(U) * 100;
}

namespace ns {
template <class T> struct P {
  struct A {
    struct B {
      template <class U> struct D {
        U u;
        D(U v);
        static long k();
      };
    };
  };
};
}  // namespace ns
template <class T> template <class U> ns::P<T>::A::B::D<U>::D(U v) : u(v + (U)sizeof(T)) {}
template <class T> template <class U> long ns::P<T>::A::B::D<U>::k() {
  return (long)sizeof(T) * 1000 + (long)sizeof(U);
}

int main() {
  early c;
  printf("%d %d %d\n", early::g(), P<double>::A::C<short>::g(), c.h('a'));
  printf("%d %d %d\n", P<int>::A::C<char>::s, P<char>::A::C<double>::s, early::m(3L));
  ns::P<short>::A::B::D<int> d(5);
  printf("%ld %ld %d\n", ns::P<short>::A::B::D<int>::k(), ns::P<char>::A::B::D<char>::k(), d.u);
  return 0;
}
