// A conversion function named in a member call ("y.operator int()",
// "p->operator char*()") with no such function declared names the instance
// of the class's conversion template whose result deduces to that type, the
// most specialized one, also a base class's (the object converted to that
// base), and in a template's body. Before, each was error 136 (no member
// "operator int"). The values and the instances' symbols are g++'s.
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
#include <stdio.h>

struct Y {
  int v;
  template <class T> operator T() const { return T(v + 4); }
  template <class T> operator T*() const { return (T*)0 + v; }
};
struct Pad { int pad[3]; };
struct D : Pad, Y {};
template <class U> long through(const U& u) { return u.operator long() + 100; }

int main() {
  Y y = { 1 };
  const Y* p = &y;
  printf("%d %g %ld %d\n", y.operator int(), y.operator double(), p->operator long(),
         (int)(y.operator char*() - (char*)0));
  D d;
  d.v = 7;
  printf("%d %d %ld\n", d.operator int(), (int)(d.operator short*() - (short*)0), through(d));
  return 0;
}
