/* Static data that refers to objects nothing else names: compound literals
   at file scope (nested ones too) whose addresses initialize pointers, and
   static routines reached only through tables that are local statics. */
#include <stdio.h>
struct A { int v; }; struct B { struct A *a; int w; };
struct S { int a, b; };
struct S *s = &(struct S){ 1, 2 };
struct B *p = &(struct B){ &(struct A){7}, 8 };
int *arr = (int[]){ 4, 5, 6 };
static struct B qb = { &(struct A){ 30 }, 31 };
static int f(void) { return 7; }
static int g(void) { return 9; }
static int h(void) { return 11; }
int main(void) {
  static int (*const t[])(void) = { f, g };
  static struct { int (*fn)(void); } holder = { h };
  static struct B *q = &qb;
  printf("%d %d %d %d %d %d\n", s->a + s->b, p->a->v, p->w, arr[2], t[0]() + t[1](), holder.fn());
  printf("%d %d\n", q->a->v, q->w);
  { static int (*in_block)(void) = g; printf("%d\n", in_block()); }
  return 0;
}
