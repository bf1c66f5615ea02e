// Partial specializations of a class template's static data member
// templates written outside it ("template<class T> template<class U>
// constexpr int O<T>::v<U*> = 2;"), in a namespace and globally, over type
// and value parameters, next to the member's own definition outside:
// each instance of the member reads the most specialised one with the
// class's arguments bound, also in a constant expression (an array bound,
// static_assert) and when the class instance is first named by the use.
// Before, such a partial specialization stopped as not available. The
// values are g++'s, and so are the names of the instances g++ defines.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [VWu] \(_ZN.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [VWu] \(_ZN.*\)/\1/p' | sort > %t/gxx.sym
// RUN: comm -23 %t/gxx.sym %t/ours.sym > %t/missing.sym
// RUN: count 0 < %t/missing.sym
// RUN: FileCheck %s < %t/gxx.sym
// CHECK: _ZN1N1OIxE1wIcLi2EEE
// CHECK: _ZN1OIxE1vIPiEE
#include <stdio.h>

template<class T> struct O {
  template<class U> static const int v = 1;
  template<class U> static const long w;
};
template<class T> template<class U> const int O<T>::v<U*> = 2 + sizeof(T);
template<class T> template<class U> const int O<T>::v<const U> = 3;
template<class T> template<class U> const long O<T>::w = sizeof(U);
template<class T> template<class U> const long O<T>::w<U&> = 40 + sizeof(U) * 100 + sizeof(T);

namespace N {
template<class T> struct O {
  template<class U> static constexpr int v = 1;
  template<class U, int K> static constexpr long w = K;
};
template<class T> template<class U> constexpr int O<T>::v<U*> = 2 + sizeof(T);
template<class T> template<int K> constexpr long O<T>::w<char, K> = K * 1000 + sizeof(T);
}

template<int Size> struct Arr { char a[Size]; };

int main() {
  printf("%d %d %d %d %ld %ld\n", O<int>::v<char>, O<int>::v<char*>, O<double>::v<int*>, O<char>::v<const int>,
         O<int>::w<short>, O<char>::w<double&>);
  const int* p = &O<long long>::v<int*>;
  Arr<N::O<int>::v<char*> > a;
  static_assert(N::O<short>::v<int*> == 4, "the partial specialization");
  static_assert(N::O<short>::v<int> == 1, "the primary template");
  printf("%d %d %d %ld %ld\n", *p, (int)sizeof(a), N::O<double>::v<void*>, N::O<int>::w<int, 7>, N::O<char>::w<char, 3>);
  const long* q = &N::O<long long>::w<char, 2>;
  printf("%ld\n", *q);
  return 0;
}
