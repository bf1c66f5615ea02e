// Value-initialization of a class whose default constructor is implicit
// but not trivial zeroes the object before the constructor runs: the
// stack and the heap are dirtied first so that a missing zero fill shows.
#include <stdio.h>
#include <string.h>
struct Q {
  int q;
  Q() : q(5) {}
};
struct P {
  int x;
  Q q;
  int y;
};
void dirty() {
  volatile char junk[512];
  memset((char *)junk, 0x5a, sizeof junk);
}
int local_value() {
  P p = P();
  return p.x * 100 + p.y * 10 + p.q.q;
}
int temporary_value() { return P().x + P().y * 3 + P().q.q * 100; }
int main() {
  dirty();
  printf("local %d\n", local_value());
  dirty();
  printf("temporary %d\n", temporary_value());
  for (int i = 0; i < 4; ++i) {
    char *raw = new char[sizeof(P)];
    memset(raw, 0x5a, sizeof(P));
    delete[] raw;
    P *h = new P();
    printf("heap %d %d %d\n", h->x, h->y, h->q.q);
    delete h;
  }
  return 0;
}
