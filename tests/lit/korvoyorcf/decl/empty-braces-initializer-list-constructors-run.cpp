// "{}" for a class with an initializer-list constructor and no default
// constructor calls the initializer-list constructor with an empty list
// (was "no instance of constructor" or 292); with a default constructor
// "{}" still value-initializes through it. Declarations, "= {}", new,
// a functional cast, an argument and a returned list. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <initializer_list>
struct List {
  int n;
  List(std::initializer_list<int> l) : n((int)l.size() + 100) {}
  List(int a, int b) : n(-a - b) {}
};
struct Both {
  int n;
  Both() : n(7) {}
  Both(std::initializer_list<int> l) : n((int)l.size() + 100) {}
};
int take(List l) { return l.n; }
List make() { return {}; }
int main() {
  List a{};
  List b = {};
  List* p = new List{};
  Both c{}, d{1, 2};
  printf("%d %d %d %d %d %d %d %d\n", a.n, b.n, p->n, take({}), make().n, List{}.n, c.n, d.n);
  delete p;
  return 0;
}
