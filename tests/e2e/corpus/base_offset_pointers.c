/* Pointers always aimed at one place of a named object, and the ones that
   are not: two places, stepped, inside a member, through a union, viewed
   as another type. Compiled with -Xpva=2 the first kind are replaced by
   the member or element they reach; the results stay the plain program's. */
#include "kout.h"

struct S {
  int a;
  int b[4];
  short c;
};
union U {
  int i;
  unsigned char bytes[4];
};
struct S gs;
union U gu;

int one_place(int k) {
  struct S s;
  int *p = &s.b[2];
  int *q = &gs.a;
  short *r = &s.c;
  s.b[2] = k;
  *q = 7;
  *r = 3;
  *p += *r;
  return *p * 100 + gs.a + s.c;
}

int two_places(int k) {
  int *p = &gs.b[0];
  if (k) p = &gs.b[1];
  *p = k + 10;
  return gs.b[0] * 100 + gs.b[1];
}

int stepped(void) {
  int *p = &gs.b[0];
  int i, s = 0;
  for (i = 0; i < 4; i++) gs.b[i] = i + 1;
  for (i = 0; i < 4; i++) s += *p++;
  return s;
}

int inside_member(void) {
  unsigned char *w = (unsigned char *)&gs.a + 3;
  gs.a = 0x01020304;
  *w = 0x55;
  return gs.a;
}

int through_union(void) {
  int *u = &gu.i;
  unsigned char *b = &gu.bytes[0];
  *u = 0x0A0B0C0D;
  return *b * 1000 + gu.bytes[3];
}

int constant_scalar(int k) {
  int i = 5, j;
  long long big = 0x100000005LL;
  int low = (int)big;
  j = i + low;
  return j + k;
}

int main(void) {
  out_kv("one_place", one_place(4));
  int first = two_places(0);
  out_kv("two_places", first * 10000 + two_places(1));
  out_kv("stepped", stepped());
  out_kv("inside_member", inside_member());
  out_kv("through_union", through_union());
  out_kv("constant_scalar", constant_scalar(2));
  return 0;
}
