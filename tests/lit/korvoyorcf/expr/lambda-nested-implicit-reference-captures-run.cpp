// A lambda whose "&" default captures a variable that an enclosing "="
// lambda copies, before the enclosing one has taken it: the inner member
// refers to the enclosing closure's copy, const when its call operator is
// (no "mutable"), as g++ takes it; it was refused with 435 "qualifiers
// dropped in binding reference of type "int &" to initializer of type
// "const int"". With "mutable" the inner lambda changes the copy, not the
// variable; a variable of the enclosing lambda's own is referred to as it
// is. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct P {
  int x, y;
};
int main() {
  int outer = 5;
  P p = {1, 2};
  auto f = [=]() { return [&]() { return outer * 3 + p.y; }(); };
  auto g = [=]() { return [=]() { return [&]() { return outer * 7; }(); }(); };
  auto h = [=]() mutable { [&]() { outer += 10; p.x = 9; }(); return outer + p.x; };
  auto k = [=]() {
    int own = outer;
    [&]() { own *= 2; }();
    return own;
  };
  printf("%d %d %d %d\n", f(), g(), h(), k());
  printf("%d %d %d\n", h(), outer, p.x);
  return 0;
}
