// Placement new: the object is constructed in storage the program gives
// (the reserved form and a placement allocation function of the program's
// own with more arguments).
#include <stdio.h>
#include <stddef.h>
inline void *operator new(size_t, void *where) { return where; }
struct Arena {
  char bytes[64];
  size_t used;
};
void *operator new(size_t n, Arena &a, int tag) {
  printf("arena new %d tag %d at %d\n", (int)n, tag, (int)a.used);
  void *p = a.bytes + a.used;
  a.used += (n + 7) & ~(size_t)7;
  return p;
}
struct P {
  int x, y;
  P(int a, int b) : x(a), y(b) { printf("P(%d,%d)\n", x, y); }
};
union Storage {
  double align;
  char raw[sizeof(P)];
};
int main() {
  Storage storage;
  P *p = new (storage.raw) P(1, 2);
  printf("same %d sum %d\n", (void *)p == (void *)storage.raw, p->x + p->y);
  int *i = new (&storage.align) int(42);
  printf("int %d\n", *i);
  Arena arena;
  arena.used = 0;
  P *q = new (arena, 7) P(3, 4);
  P *r = new (arena, 8) P(5, 6);
  printf("offsets %d %d\n", (int)((char *)q - arena.bytes), (int)((char *)r - arena.bytes));
  printf("q %d r %d\n", q->x + q->y, r->x * r->y);
  return 0;
}
