/* Small local structures and arrays used through their members and
   elements, copied whole between locals and through pointers, and the
   cases that keep them whole: an address taken, a call or return of the
   whole, an index that is a value, a union, a volatile, too many parts.
   Compiled with -Xxopt=5 the small ones become one variable per part and
   assignments nothing reads are dropped; the results stay the plain
   program's. */
#include "kout.h"

struct P {
  int x;
  short y;
  char c[2];
};
struct Q {
  struct P p;
  int arr[3];
  double d;
};
union U {
  int i;
  float f;
};
struct Big {
  int v[24];
};

static int take(struct P *p) { return p->x * 10 + p->y; }
static struct P make(int x) {
  struct P p;
  p.x = x;
  p.y = (short)(x + 1);
  p.c[0] = 'a';
  p.c[1] = 'b';
  return p;
}

int members(int k, struct P *out) {
  struct P a, b;
  struct Q q;
  a.x = k;
  a.y = 2;
  a.c[0] = 1;
  a.c[1] = 3;
  b = a;
  q.p = b;
  q.arr[0] = 1;
  q.arr[1] = q.arr[0] + 1;
  q.arr[2] = 5;
  q.d = 1.5;
  *out = q.p;
  a = *out;
  a.x += 100;
  return a.x + b.y + q.arr[2] + (int)q.d + q.p.c[1] + out->x;
}

int swap_parts(int u, int v) {
  struct P s, t, tmp;
  s.x = u;
  s.y = 1;
  s.c[0] = s.c[1] = 0;
  t.x = v;
  t.y = 2;
  t.c[0] = t.c[1] = 9;
  tmp = s;
  s = t;
  t = tmp;
  return s.x * 1000 + t.x * 10 + s.y - t.y + s.c[1];
}

int small_array(int n) {
  int a[4], i, s = 0;
  a[0] = n;
  a[1] = n * 2;
  a[2] = a[0] + a[1];
  a[3] = 7;
  for (i = 0; i < 4; i++) s += a[i]; /* a value as index: kept whole */
  return s;
}

int constant_indexes(int n) {
  int a[3];
  a[0] = n;
  a[1] = a[0] + 1;
  a[2] = a[1] * a[0];
  return a[2] - a[1];
}

int address_taken(int n) {
  struct P p;
  p.x = n;
  p.y = 3;
  return take(&p);
}

int whole_from_call(int n) {
  struct P p = make(n);
  return p.x + p.y + p.c[1];
}

int through_union(int n) {
  union U u;
  u.i = n;
  return u.i + 1;
}

int volatile_struct(int n) {
  volatile struct P v;
  v.x = n;
  v.y = 4;
  return v.x + v.y;
}

int big_struct(int n) {
  struct Big b;
  b.v[0] = n;
  b.v[23] = 2;
  return b.v[0] + b.v[23];
}

int copy_into_array_element(int i, int n) {
  struct P ps[3], s;
  int j;
  for (j = 0; j < 3; j++) {
    ps[j].x = j;
    ps[j].y = 0;
    ps[j].c[0] = ps[j].c[1] = 0;
  }
  s.x = n;
  s.y = 5;
  s.c[0] = 1;
  s.c[1] = 2;
  ps[i] = s;
  return ps[0].x + ps[1].x * 10 + ps[2].x * 100 + ps[i].y;
}

int dead_stores(int n) {
  int unused = n * 3;
  int kept = n + 1;
  unused = kept + 2;
  return kept;
}

int main(void) {
  struct P out;
  out_kv("members", members(4, &out));
  out_kv("out", out.x * 100 + out.y * 10 + out.c[1]);
  out_kv("swap_parts", swap_parts(3, 8));
  out_kv("small_array", small_array(5));
  out_kv("constant_indexes", constant_indexes(6));
  out_kv("address_taken", address_taken(7));
  out_kv("whole_from_call", whole_from_call(9));
  out_kv("through_union", through_union(41));
  out_kv("volatile_struct", volatile_struct(11));
  out_kv("big_struct", big_struct(12));
  out_kv("copy_into_array_element", copy_into_array_element(1, 50) * 10 + copy_into_array_element(2, 60));
  out_kv("dead_stores", dead_stores(13));
  return 0;
}
