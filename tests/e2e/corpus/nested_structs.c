/*
 * Fills structs holding arrays, a nested struct, a pointer to their own type and a tagged union,
 * then prints them to show copying and member access, followed by their sizes.
 */
#include <stdio.h>
#include <string.h>
struct date { short year; char month, day; };
struct person { char name[16]; struct date born; double height; struct person *friend_; };
union value { int i; double d; char s[8]; };
/* kind must be set along with v: 0 selects i, 1 selects d and other values select s. */
struct tagged { int kind; union value v; };
static void show(const struct tagged *t) {
  if (t->kind == 0) printf("int %d\n", t->v.i);
  else if (t->kind == 1) printf("double %.3f\n", t->v.d);
  else printf("str %s\n", t->v.s);
}
int main(void) {
  struct person a, b;
  struct tagged ts[3];
  int i;
  strcpy(a.name, "Ada");
  a.born.year = 1815; a.born.month = 12; a.born.day = 10; a.height = 1.65;
  b = a;
  strcpy(b.name, "Bob");
  /* b is a separate copy, so a.born.year stays 1815 while this one becomes 1915. */
  b.born.year += 100;
  a.friend_ = &b; b.friend_ = &a;
  printf("%s %d-%d-%d %.2f friend %s %d\n", a.name, a.born.year, a.born.month, a.born.day, a.height, a.friend_->name, a.friend_->born.year);
  /* The two friends point at each other, so two hops from b lead back to "Bob". */
  printf("%s\n", b.friend_->friend_->name);
  ts[0].kind = 0; ts[0].v.i = 42;
  ts[1].kind = 1; ts[1].v.d = 2.5;
  ts[2].kind = 2; strcpy(ts[2].v.s, "seven");
  for (i = 0; i < 3; ++i) show(&ts[i]);
  printf("%u %u %u\n", (unsigned)sizeof(struct date), (unsigned)sizeof(struct person), (unsigned)sizeof(struct tagged));
  return 0;
}
