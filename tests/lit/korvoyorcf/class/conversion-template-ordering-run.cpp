// Conversion function templates whose instances convert equally well are
// ordered by their result types, as function templates are: "operator T*"
// beats "operator T" for a pointer target, "operator const T*" beats
// "operator T*" for a pointer to const, in initialization, as an argument,
// in a condition and through a base class. Before, each stopped as more
// than one conversion function (419). The values and the instances'
// symbols are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK.*cv.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK.*cv.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
// RUN: FileCheck %s < %t/ours.sym
// CHECK: _ZNK1XcvPKT_IiEEv
// CHECK: _ZNK1XcvPT_IiEEv
#include <stdio.h>

static int cell[4] = { 10, 20, 30, 40 };

struct X {
  template <class T> operator T() const { return T(1); }
  template <class T> operator T*() const { return (T*)&cell[1]; }
  template <class T> operator const T*() const { return (const T*)&cell[2]; }
};
struct D : X {};
struct Y {
  template <class T> operator T() const;
  template <class T> operator T*() const;
};
template <class T> Y::operator T() const { return T(5); }
template <class T> Y::operator T*() const { return (T*)&cell[3]; }

int deref(int* p) { return *p; }
int deref_const(const int* p) { return *p; }

int main() {
  X x;
  int* p = x;
  const int* q = x;
  long l = x;
  printf("%d %d %ld %d %d\n", *p, *q, l, deref(x), deref_const(x));
  D d;
  int* pd = d;
  printf("%d %d\n", *pd, deref_const(d));
  Y y;
  int* py = y;
  int iy = y;
  printf("%d %d %d\n", *py, iy, (int)(y ? 1 : 0));
  return 0;
}
