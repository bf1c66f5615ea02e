/*
 * Passes and returns structures by value, then prints the caller's originals beside the results to
 * show that the callee worked on copies. main builds points, rectangles and an array of mixed
 * members in turn, with area alone taking its argument by pointer.
 */
#include <stdio.h>
#include <string.h>
struct point { int x, y; };
struct rect { struct point a, b; char tag[8]; };
struct mixed { char c; double d; short s; long long ll; float f; };
static struct point add(struct point p, struct point q) {
  struct point r;
  r.x = p.x + q.x;
  r.y = p.y + q.y;
  return r;
}
static struct rect grow(struct rect r, int by) {
  r.a.x -= by; r.a.y -= by; r.b.x += by; r.b.y += by;
  /* The new text needs six bytes with its terminator and fits the eight of tag. */
  strcpy(r.tag, "grown");
  return r;
}
static long area(const struct rect *r) { return (long)(r->b.x - r->a.x) * (r->b.y - r->a.y); }
static struct mixed make(int i) {
  struct mixed m;
  m.c = (char)('A' + i); m.d = i * 1.5; m.s = (short)(i * 100); m.ll = (long long)i << 40; m.f = i / 4.0f;
  return m;
}
int main(void) {
  struct point p = {1, 2}, q = {30, 40};
  struct rect r = {{0, 0}, {10, 5}, "box"};
  struct rect g;
  struct mixed ms[4];
  int i;
  p = add(p, q);
  printf("%d %d\n", p.x, p.y);
  /* r keeps area 50, while g spans (-3,-3) to (13,8), giving 16 * 11 = 176. */
  g = grow(r, 3);
  printf("%s %ld -> %s %ld (%d,%d)-(%d,%d)\n", r.tag, area(&r), g.tag, area(&g), g.a.x, g.a.y, g.b.x, g.b.y);
  for (i = 0; i < 4; ++i) ms[i] = make(i);
  for (i = 0; i < 4; ++i) printf("%c %g %d %lld %g\n", ms[i].c, ms[i].d, ms[i].s, ms[i].ll, ms[i].f);
  printf("sizes %u %u %u\n", (unsigned)sizeof(struct point), (unsigned)sizeof(struct rect), (unsigned)sizeof(struct mixed));
  {
    struct rect copy = g;
    copy.a.x = 99;
    printf("%d %d\n", copy.a.x, g.a.x);
  }
  return 0;
}
