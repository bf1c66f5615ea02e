// A member written "m()" in a constructor's initializers is
// value-initialized: a class whose default constructor is defaulted
// (trivial or not) is zeroed first, and a trivial one is not called
// (it was called and never defined: the link failed).
#include <stdio.h>
#include <string.h>
inline void *operator new(decltype(sizeof 0), void *where) { return where; }
struct plain { plain() = default; int v[3]; };
struct counted { counted() { ++made; } static int made; int w; };
int counted::made = 0;
struct mixed { mixed() = default; counted c; int z; };
struct outer {
  outer() : p(), m() {}
  plain p;
  mixed m;
};
int main() {
  unsigned char dirty[sizeof(outer)];
  memset(dirty, 0x5a, sizeof dirty);
  outer *o = new (dirty) outer;
  printf("%d %d %d %d %d %d\n", o->p.v[0], o->p.v[1], o->p.v[2], o->m.c.w, o->m.z, counted::made);
  return 0;
}
