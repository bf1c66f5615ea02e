// A conversion function is named by its type, however the type is spelled:
// "using B::operator J" with J a typedef of the type B's function was
// declared with, "b.operator K()", "B::operator int" of "operator I" (as
// <atomic> brings its base's conversion in). And the left operand of a
// built-in assignment or increment binds a non-const lvalue reference: a
// class converting to a plain value offers no built-in "+=", so its own
// "operator+=" is chosen, not reported ambiguous. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct B {
  typedef int I;
  int v;
  operator I() const { return v * 10; }
  B& operator+=(I x) { v += x; return *this; }
};
typedef int K;
struct D : B {
  typedef int J;
  using B::operator J;
  using B::operator+=;
  operator double() const { return 0.5; }
};
struct U : B {
  using B::operator int;
};

template <class T> struct Base {
  typedef T value_type;
  T v;
  operator value_type() const { return v + 1; }
};
template <class T> struct Wrap : Base<T> {
  typedef T inner;
  using Base<T>::operator inner;
};

// Converts to a value: the built-in "+=" needs an lvalue, so only the
// member is viable.
struct E {
  long long v;
  operator long long() const { return v; }
  E& operator+=(long long x) { v += 2 * x; return *this; }
};
// Converts to an lvalue: the built-in operators work through it.
struct L {
  int slot;
  operator int&() { return slot; }
};

int main() {
  D d;
  d.v = 3;
  int x = d.operator J();
  d += 2;
  printf("%d %d %d\n", x, d.v, d.operator K());
  U u;
  u.v = 4;
  int y = u;
  printf("%d %d\n", y, u.B::operator K());
  Wrap<short> w;
  w.v = 6;
  short s = w;
  printf("%d\n", s);
  E e;
  e.v = 1;
  e += 41;
  printf("%lld\n", (long long)e);
  L l;
  l.slot = 5;
  l += 3;
  l <<= 1;
  ++l;
  l++;
  printf("%d\n", l.slot);
  return 0;
}
