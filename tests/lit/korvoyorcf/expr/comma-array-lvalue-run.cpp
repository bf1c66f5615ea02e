// A C++ comma expression whose right operand is an array is that array
// (an lvalue of array type, no pointer): "sizeof(0, a)" was a pointer's
// size (4, g++ gives 12), "decltype(t, a)" a pointer type, and binding
// "int (&r)[3] = (1, a)" was refused ("initial value of reference to
// non-const must be an lvalue"). The array still converts to a pointer
// where one is wanted.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 12 12 12 5 6 6 8 4 6
#include <stdio.h>
int arr[3] = {4, 5, 6};
int g(int x) { return x * 2; }
template <class T> auto k(T t) -> decltype(t, arr) { return arr; }
static_assert(sizeof(0, arr) == sizeof arr, "comma keeps the array");
int main() {
  int* p = (0, arr);
  int (&r)[3] = (1, arr);
  int (*fp)(int) = (0, g);
  decltype(0, arr) d = arr;  // a reference to the array
  printf("%d %d %d %d %d %d %d %d %d\n", (int)sizeof(0, arr), (int)sizeof(k(1)), (int)sizeof d, p[1], r[2], (0, g)(3),
         fp(4), (1, arr)[0], d[2]);
  return 0;
}
