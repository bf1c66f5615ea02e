// Of two conversions of a braced list to parameters, the one that makes a
// std::initializer_list wins whatever the ranks, as g++ ranks them: {1}
// goes to "std::initializer_list<double>" before "int" and before "const
// int&", {true} to "std::initializer_list<long>" before "bool", {1} to
// "std::initializer_list<X>" (X's constructor) before "int"; the better
// rank won. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <initializer_list>
#include <stdio.h>

struct X { X(int) {} };

int f(int) { return 1; }
int f(std::initializer_list<double> l) { return 10 + (int)l.size(); }
int g(const int&) { return 1; }
int g(std::initializer_list<long> l) { return 10 + (int)l.size(); }
int h(bool) { return 1; }
int h(std::initializer_list<int> l) { return 10 + (int)l.size(); }
int k(int) { return 1; }
int k(std::initializer_list<X> l) { return 10 + (int)l.size(); }
struct S {
  int n;
  S(double) : n(1) {}
  S(std::initializer_list<long> l) : n(10 + (int)l.size()) {}
};
int m(S s) { return s.n; }

int main(void) {
  printf("%d %d %d %d %d\n", f({1}), f({1, 2}), g({1}), g({true}), h({true}));
  printf("%d %d %d\n", k({1}), k({1, 2}), m({2}));
  return 0;
}
