// Copies of classes whose member list leaves out base parts and table
// pointers: trivially copyable classes with bases, empty bases, bases at
// non-zero offsets, and assignments through references to the base.
#include <stdio.h>

struct Plain { int a, b; };
struct Other { int x; };
struct Both : Other, Plain { int y; };
struct Empty {};
struct WithEmpty : Empty { short s; char c; };
struct Deep : Both { char tail; };

void copy_both(Both *d, const Both *s) { *d = *s; }

int main() {
  Both b;
  b.x = 1; b.a = 7; b.b = 8; b.y = 9;
  Both c;
  copy_both(&c, &b);
  printf("both %d %d %d %d\n", c.x, c.a, c.b, c.y);

  WithEmpty w;
  w.s = -3; w.c = 'w';
  WithEmpty v = w;
  printf("empty base %d %c\n", v.s, v.c);

  Deep d;
  d.x = 2; d.a = 3; d.b = 4; d.y = 5; d.tail = 't';
  Deep e = d;
  Plain &pe = e;
  Plain q = {40, 50};
  pe = q;
  printf("deep %d %d %d %d %c\n", e.x, e.a, e.b, e.y, e.tail);
  return 0;
}
