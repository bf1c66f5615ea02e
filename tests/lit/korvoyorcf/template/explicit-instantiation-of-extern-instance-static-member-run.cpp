// "extern template struct X<long>;" then "template int X<long>::count;":
// the static data member the unit explicitly instantiates is defined here
// (weak, g++ makes it gnu_unique), though its class instance is left to
// another unit. Before, nothing was emitted and the program did not link.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// CHECK-NOT: _ZN1XIlE3arrE
// CHECK-NOT: _ZN1XIsE5countE
// CHECK: V _ZN1XIlE5countE
// CHECK-NOT: _ZN1XIlE3arrE
// CHECK: V _ZN1XIsE3arrE
// CHECK-NOT: _ZN1XIsE5countE
extern "C" int printf(const char*, ...);
template <class T> struct X { static int count; static T arr[3]; };
template <class T> int X<T>::count = sizeof(T) * 10;
template <class T> T X<T>::arr[3] = {1, 2, 3};
extern template struct X<long>;
extern template struct X<short>;
template int X<long>::count;
template short X<short>::arr[3];
int main() { printf("%d %d\n", X<long>::count, X<short>::arr[2]); return 0; }
