// "template<class T> template<class U> struct P<T>::A::C {...}": a member
// class template of a class nested in a class template (two deep too,
// "P<T>::A::B::D"), defined outside both, is made for each instance with
// P's and its own parameters bound, in its members' bodies as well (read
// when used). Before, it stopped as not available; and the bodies of one
// defined outside its class template alone ("Q<X>::E") did not see the
// parameter under the definition's name (X undefined). The values and the
// members' symbols are g++'s. A class on the way must be declared in P
// and the member class template in it; a second definition is 248 (g++
// refuses these too).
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
// RUN: FileCheck --check-prefix=SYMS %s < %t/ours.sym
// SYMS: _ZN1N1PIcE1A1B1DIxE1hEv
// SYMS: _ZNK1N1PIiE1A1CIcE1fEv
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERRORS %s --implicit-check-not='): error'
#ifndef ERRORS
#include <stdio.h>

namespace N {
template <class T> struct P {
  struct A {
    template <class U> struct C;
    struct B { template <class U> struct D; };
  };
};
}
template <class X> template <class U> struct N::P<X>::A::C {
  X t;
  U u;
  int f() const { return sizeof(X) * 10 + sizeof(U); }
  static int g() { return sizeof(X) + 100 * sizeof(U); }
};
namespace N {
template <class T> template <class U> struct P<T>::A::B::D {
  T v[2];
  int h() { return sizeof(v) + sizeof(U) + sizeof(typename P<T>::A); }
};
}
template <class T> struct Q {
  template <class U> struct E;
};
template <class X> template <class U> struct Q<X>::E {
  X t;
  int f() const { return sizeof(X) * 10 + sizeof(U); }
};

int main() {
  Q<long long>::E<char> q;
  printf("%d\n", q.f());
  N::P<int>::A::C<char> c;
  N::P<double>::A::C<short> d;
  N::P<char>::A::B::D<long long> e;
  printf("%d %d %d %d %d %d\n", c.f(), d.f(), N::P<int>::A::C<char>::g(), (int)sizeof(d), e.h(), (int)sizeof(e));
  return 0;
}
#else
template <class T> struct P {
  struct A {
    template <class U> struct C;
  };
};
// ERRORS: ([[@LINE+1]],28): error 136: class template "P" has no member "Nope"
template <class T> template <class U> struct P<T>::A::Nope { U u; };
template <class T> template <class U> struct P<T>::A::C { U u; };
// ERRORS: ([[@LINE+1]],28): error 248: class template "P" has already been defined
template <class T> template <class U> struct P<T>::A::C { U v; };
// ERRORS: ([[@LINE+1]],28): error 136: class template "P" has no member "Z"
template <class T> template <class U> struct P<T>::Z::C { U v; };
P<int>::A::C<char> x;
#endif
