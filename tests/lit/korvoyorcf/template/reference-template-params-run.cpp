// Reference non-type template parameters designate their entity in the
// instance: stores through them change it, members and elements are read
// through them, a function reference is called, and the value is read
// when the instance runs, not when it is made. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct S {
  int a, b;
};
int counter = 5;
int other = 7;
S pair = {1, 2};
int table[4] = {10, 20, 30, 40};
void shout(int v) { printf("shout %d\n", v); }
void shout(double v) { printf("shout %.1f\n", v); }

template <int& R> struct Counter {
  int bump() { return ++R; }
  int get() const { return R; }
};
template <int& R> void set(int v) { R = v; }
template <int& R> int twice(const Counter<R>&) { return R * 2; }
template <const S& s> int sum() { return s.a + s.b; }
template <S& s> void swap_members() {
  int t = s.a;
  s.a = s.b;
  s.b = t;
}
template <int (&T)[4]> int& last() { return T[3]; }
template <void (&F)(int)> void call(int v) { F(v); }
template <int& R> struct Outer {
  Counter<R> inner;
};

int main() {
  Counter<counter> c;
  Outer<counter> o;
  c.bump();
  o.inner.bump();
  set<other>(9);
  swap_members<pair>();
  last<table>() += 2;
  call<shout>(3);
  printf("%d %d %d %d %d %d %d\n", c.get(), counter, other, twice(c), sum<pair>(), pair.a, table[3]);
  return 0;
}
