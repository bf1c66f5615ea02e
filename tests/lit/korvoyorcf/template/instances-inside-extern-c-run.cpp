// Instances a function of an extern "C" region needs (a function template's,
// a class template's members and its friends) have C++ linkage and their
// mangled names: they took the region's C linkage, so two instances of one
// template were both named "id" (or "operator==") and the assembly failed.
// The output is g++'s; nm shows the mangled names.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I%S/../../../e2e/include -s %t/x.o %s
// RUN: powerpc64-linux-gnu-nm %t/x.o | FileCheck %s
// CHECK-DAG: W _Z2idIiET_S0_
// CHECK-DAG: W _Z2idIlET_S0_
// CHECK-DAG: W _ZeqRK2ItIiES2_
// CHECK-DAG: W _ZeqRK2ItIlES2_
// CHECK-DAG: W _ZN3BoxIiE5beginEv
// CHECK-DAG: T .c_entry
// CHECK-DAG: T .c_entry2
// CHECK-NOT: {{ (id|operator==|begin)$}}
#include <stdio.h>

template <class T> T id(T x) { return x; }
template <class T> struct It {
  T *p;
  friend bool operator==(const It &a, const It &b) { return a.p == b.p; }
};
template <class T> struct Box {
  T v[2];
  It<T> begin() { return {v}; }
  static int made;
};
template <class T> int Box<T>::made = sizeof(T);

extern "C" int c_entry(void) {
  Box<int> b;
  return id(1) + (int)id(20L) + (b.begin() == b.begin()) * 100 + Box<int>::made * 1000;
}
extern "C" {
int c_entry2(void) {
  Box<long> b;
  return (b.begin() == b.begin()) + id(2) + Box<char>::made * 10;
}
}

int main() {
  printf("%d %d\n", c_entry(), c_entry2());
  return 0;
}
