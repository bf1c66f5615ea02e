// Pointers to members as elements of a braced initializer, from run-time
// values (a parameter, a variable): the element is stored when the
// aggregate is built (stopped with an internal error before). Data and
// function members, a returned list, a local, a nested aggregate. The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct Obj {
  int a, b;
  int add(int k) { return a + k; }
  int mul(int k) { return b * k; }
};
struct Bound {
  Obj* o;
  int (Obj::*f)(int);
  int Obj::*m;
  int call(int k) const { return (o->*f)(k) + o->*m; }
};
Bound bind(Obj* o, int (Obj::*f)(int), int Obj::*m) { return {o, f, m}; }
struct Pair { Bound first; Bound second; };
int main(int argc, char**) {
  Obj ob{3, 5};
  int (Obj::*f)(int) = argc > 5 ? &Obj::add : &Obj::mul;
  int Obj::*m = argc > 5 ? &Obj::a : &Obj::b;
  Bound local{&ob, f, m};
  Bound made = bind(&ob, &Obj::add, m);
  Pair pr{{&ob, &Obj::add, &Obj::a}, {&ob, f, m}};
  printf("%d %d %d %d\n", local.call(2), made.call(4), pr.first.call(1), pr.second.call(10));
  return 0;
}
