/* Structures as values: members of call results, conditional and comma with structures, chained assignment, a result assigned over its own argument, unions of floats and integers, arrays of structures copied whole. */
#include <stdio.h>
#include <string.h>
/* B mixes a char, doubles, a nested P and a short, so a whole-structure copy has to carry padding
   and members of several widths. */
struct P { int x, y; };
struct B { char tag; double v[3]; struct P p; short s; };
union U { float f; unsigned u; unsigned char b[4]; };
union W { double d; long long l; struct { int hi, lo; } w; };
static struct P mkp(int x, int y) { struct P p = {x, y}; return p; }
/* Every member derives from the tag code and a: 'c' (99) with 0.25 gives v = 0.25, 0.50, 0.75, p =
   {99, -99} and s = 9900, which still fits a short. */
static struct B mkb(char t, double a) { struct B b; memset(&b, 0, sizeof b); b.tag = t; for (int i = 0; i < 3; i++) b.v[i] = a * (i + 1); b.p = mkp(t, -t); b.s = (short)(t * 100); return b; }
/* Both swaps read from b and write to r, so no temporary is needed. Twisting twice restores v and
   p but leaves the tag two letters further on. */
static struct B twist(struct B b) { struct B r = b; r.v[0] = b.v[2]; r.v[2] = b.v[0]; r.p.x = b.p.y; r.p.y = b.p.x; r.tag++; return r; }
static struct P addp(struct P a, struct P b) { return mkp(a.x + b.x, a.y + b.y); }
static void show(const char *n, struct B b) { printf("%s %c %.2f %.2f %.2f %d %d %d\n", n, b.tag, b.v[0], b.v[1], b.v[2], b.p.x, b.p.y, b.s); }
int main(void) {
  printf("%d %d\n", mkp(3, 4).x, mkp(5, 6).y);
  printf("%.2f %d\n", mkb('a', 1.5).v[2], mkb('b', 2).p.y);
  struct B b = mkb('c', 0.25);
  /* The argument is copied before b is overwritten, so t1 prints d 0.75 0.50 0.25 -99 99 9900. */
  b = twist(b);
  show("t1", b);
  b = twist(twist(b));
  show("t2", b);
  struct B c, d;
  /* Assignment groups from the right, and each target gets its own copy, so the later change to
     d.tag leaves c alone. */
  c = d = b;
  d.tag = 'z';
  show("c", c);
  show("d", d);
  int k = 3;
  struct P q = k > 2 ? mkp(1, 2) : mkp(3, 4);
  /* The comma finishes k++ before mkp reads k, so r is {4, 8}. */
  struct P r = (k++, mkp(k, k * 2));
  printf("%d %d %d %d\n", q.x, q.y, r.x, r.y);
  struct P acc = {0, 0};
  for (int i = 0; i < 10; i++) acc = addp(acc, mkp(i, -i * i));
  printf("%d %d\n", acc.x, acc.y);
  struct B arr[4], arr2[4];
  for (int i = 0; i < 4; i++) arr[i] = mkb((char)('A' + i), i + 0.5);
  struct { struct B a[4]; int n; } box, box2;
  memcpy(box.a, arr, sizeof arr);
  box.n = 4;
  box2 = box;
  box2.a[1].v[1] = -1;
  /* The order is reversed, so the element changed in box2.a[1] shows up as arr2[2]. */
  for (int i = 0; i < 4; i++) arr2[i] = box2.a[3 - i];
  for (int i = 0; i < 4; i++) show("arr", arr2[i]);
  union U u;
  u.f = -1.5f;
  printf("%08x %d %d\n", u.u, u.b[0], u.b[3]);
  u.u = 0x40490fdb;
  printf("%.6f\n", u.f);
  union W w;
  w.d = 1.0;
  /* On a little-endian machine the first member, hi, overlays the low half of 1.0 and prints 0,
     while lo prints 3ff00000. */
  printf("%llx %x %x\n", w.l, w.w.hi, w.w.lo);
  w.l = 0x400921fb54442d18LL;
  printf("%.10f\n", w.d);
  /* Both arguments are read through pp before the result is stored there, so {67, -67} becomes
     {-67, 67}. */
  struct P *pp = &arr[2].p;
  *pp = mkp(pp->y, pp->x);
  printf("%d %d\n", arr[2].p.x, arr[2].p.y);
  return 0;
}
