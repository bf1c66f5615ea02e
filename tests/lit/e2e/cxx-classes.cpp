// Classes as structures and function templates run as the reference build
// runs them: member functions with their object's address as "this"
// (called through objects and pointers, defined in and outside the class,
// const ones), static data members and static member functions, and
// function template instances deduced and named explicitly.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

struct Counter {
  int value;
  int step;
  static int instances;
  void bump() { value += step; }
  int get() const { return value; }
  void add(int n);
  static int count() { return instances; }
};
int Counter::instances = 2;
void Counter::add(int n) {
  this->value += n;
  bump();
}

template <class T> T mx(T a, T b) {
  if (a > b) return a;
  return b;
}
template <class T> T addk(T a, const T *p) { return a + 3 + *p; }
template <class T> void show(T *, T v, int n) { printf("%d %d\n", (int)v, n); }

int main() {
  Counter c;
  c.value = 1;
  c.step = 3;
  c.bump();
  c.add(10);
  Counter *p = &c;
  p->bump();
  p->add(-1);
  printf("%d %d %d\n", c.get(), p->get(), Counter::count());
  int i = 4;
  long l = 5;
  show<char>(0, 'a', 1);
  printf("%d %g %ld %d\n", mx(1, 2), mx(1.5, 0.5), addk<long>(1L, &l), addk(1, &i));
  return 0;
}
