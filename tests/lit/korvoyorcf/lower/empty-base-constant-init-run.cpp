// WRONG CODE before: an object of a class whose default construction folds
// to a value (bases with default member initializers) stored the value of
// each base, an empty one too: an empty base at the address of another
// base wrote its one byte over that base's first byte (-O0), or the copy
// of it grew to a doubleword and overwrote more (-O2), so "struct D : B,
// E {}; D d;" lost B's members. This is std::recursive_timed_mutex of the
// C++ library: its mutex state was lost and try_lock_for failed. So did a
// mem-initializer ": E{}" (its zero or value stored over the base before).
// An empty base has no bytes of its own and now stores nothing. Empty
// bases after a base, between two, with an empty base of their own, and
// beside members; value-initialized, copied and assigned objects, locals,
// statics and heap objects. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours2.out
#include <stdio.h>

struct Base {
  int a = 0x11223344;
  int kind = 7;
};
struct Tail {
  char c = 'q';
  short s = -3;
};
struct E {};
struct E2 : E {
  int f() const { return 3; }
};
template <class D> struct Impl {
  int get() const { return static_cast<const D *>(this)->kind; }
};
struct D1 : Base, E {};
struct D2 : Base, E2 {
  long long x = 0x0102030405060708LL;
};
struct D3 : Base, Impl<D3> {};
struct D4 : E, Base, E2, Tail {};
struct D5 : Base, E {
  D5() : E{} {}
};
struct D6 : Base, E2 {
  D6() : Base(), E2() {}
};
__attribute__((noinline)) void scribble() {
  volatile int junk[64];
  for (int i = 0; i < 64; ++i) junk[i] = 0x10000000 + i * 0x01010101;
}
__attribute__((noinline)) void show(const Base &b, const char *what) { printf("%s %x %d\n", what, b.a, b.kind); }
__attribute__((noinline)) void use() {
  D1 d1;
  show(d1, "d1");
  D2 d2;
  show(d2, "d2");
  printf("%llx %d\n", d2.x, d2.f());
  D3 d3;
  show(d3, "d3");
  printf("%d\n", d3.get());
  D4 d4;
  show(d4, "d4");
  printf("%c %d\n", d4.c, d4.s);
  D4 *h = new D4;
  show(*h, "heap");
  delete h;
  D5 d5;
  show(d5, "d5");
  D6 d6;
  show(d6, "d6");
  D1 v = D1(), w{}, c(d1);
  w = v;
  show(v, "v");
  show(w, "w");
  show(c, "c");
  static D2 st;
  show(st, "st");
}
int main() {
  scribble();
  use();
  return 0;
}
