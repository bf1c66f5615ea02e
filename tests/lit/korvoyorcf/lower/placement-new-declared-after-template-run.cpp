// A new-expression in a template finds the placement allocation function
// (and its placement delete) declared after the template, before the
// instance is made, as g++ does: an arena container written ahead of its
// arena's "operator new(size_t, Arena &)" was refused with "too many
// arguments in function call to operator new". A constructor that throws
// gives the storage back through the matching placement delete. The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// EXCEPTIONS
#include <stdio.h>
struct Arena;
template <class T> struct Pool {
  Arena &a;
  T *items[4];
  int n;
  explicit Pool(Arena &a) : a(a), n(0) {}
  template <class... A> T *make(A... args) { return items[n++] = new (a) T(args...); }
  T *make_many(int k) { return new (a, k) T[k]; }
};
struct Arena {
  char buf[256];
  unsigned used, freed;
};
void *operator new(decltype(sizeof 0) size, Arena &a) {
  void *p = a.buf + a.used;
  a.used += (unsigned)(size + 7) & ~7u;
  printf("arena new %u\n", (unsigned)size);
  return p;
}
void operator delete(void *, Arena &a) {
  a.freed++;
  printf("arena delete\n");
}
void *operator new[](decltype(sizeof 0) size, Arena &a, int k) {
  printf("arena new[] %u for %d\n", (unsigned)size, k);
  return operator new(size, a);
}
struct P {
  int x, y;
  P(int x, int y) : x(x), y(y) {
    if (x < 0) throw x;
  }
  P() : x(7), y(8) {}
};
int main() {
  Arena arena = {{0}, 0, 0};
  Pool<P> pool(arena);
  P *p = pool.make(1, 2);
  P *q = pool.make(3, 4);
  try {
    pool.make(-5, 0);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  P *r = pool.make_many(3);
  Pool<int> ints(arena);
  int *i = ints.make(42);
  printf("%d %d %d %d %d %d\n", p->x, q->y, r[2].x, *i, (int)arena.used, (int)arena.freed);
  return 0;
}
