/* A later initializer of a subobject overrides an earlier one: a braced
   list (or a whole value) replaces the subobject, while designators or
   brace elision into it replace only the parts they name. */
#include <stdio.h>

/* Builds the same ten initializers twice, at file scope (g1 to g10) and as locals of main (l1 to
   l10), so static data and automatic objects go through the same override rules. main prints them
   in pairs through show, which reads each object as a run of n ints, so under the C rules a g line
   and its l line carry the same numbers. */
struct P { int x, y; };
struct Q { struct P p; int z; };
struct R { int a[3]; char s[4]; };

/* Gives 0 0 3 0: the braced list replaces the whole element, so the earlier y = 5 is lost. */
struct P g1[2] = { [1].y = 5, [1] = { 3 } };
struct P g2[2] = { [1] = { 3 }, [1].y = 5 };
/* Gives 0 0 3 5: without braces the 3 lands in [1].x alone. */
struct P g3[2] = { [1].y = 5, [1] = 3 };
struct Q g4 = { .p.y = 5, .p = { 3 }, 7 };
struct Q g5 = { .p.y = 5, .p = 3 };
struct P g6[3] = { [1] = { 1, 2 }, [0 ... 2].y = 9 };
struct P g7[3] = { [0 ... 2].y = 9, [1] = { 1 } };
struct R g8 = { .a[2] = 6, .a = { 1 }, .s = "ab", .s[2] = 'c' };
int g9[2][2] = { [1][1] = 4, [1] = { 2 }, [0][1] = 8 };
/* Gives 0 2 0 0 0 5, as each braced list wipes what was set inside its subobject. */
struct Q g10[2] = { [0].p.x = 1, [0].p = { .y = 2 }, [1].z = 3, [1].p.x = 4, [1] = { .z = 5 } };

static void show(const char *name, const int *v, int n) {
  int i;
  printf("%s", name);
  for (i = 0; i < n; ++i) printf(" %d", v[i]);
  printf("\n");
}

int main(void) {
  struct P l1[2] = { [1].y = 5, [1] = { 3 } };
  struct P l2[2] = { [1] = { 3 }, [1].y = 5 };
  struct P l3[2] = { [1].y = 5, [1] = 3 };
  struct Q l4 = { .p.y = 5, .p = { 3 }, 7 };
  struct Q l5 = { .p.y = 5, .p = 3 };
  struct P l6[3] = { [1] = { 1, 2 }, [0 ... 2].y = 9 };
  struct P l7[3] = { [0 ... 2].y = 9, [1] = { 1 } };
  struct R l8 = { .a[2] = 6, .a = { 1 }, .s = "ab", .s[2] = 'c' };
  int l9[2][2] = { [1][1] = 4, [1] = { 2 }, [0][1] = 8 };
  struct Q l10[2] = { [0].p.x = 1, [0].p = { .y = 2 }, [1].z = 3, [1].p.x = 4, [1] = { .z = 5 } };
  show("g1", &g1[0].x, 4);
  show("l1", &l1[0].x, 4);
  show("g2", &g2[0].x, 4);
  show("l2", &l2[0].x, 4);
  show("g3", &g3[0].x, 4);
  show("l3", &l3[0].x, 4);
  show("g4", &g4.p.x, 3);
  show("l4", &l4.p.x, 3);
  show("g5", &g5.p.x, 3);
  show("l5", &l5.p.x, 3);
  show("g6", &g6[0].x, 6);
  show("l6", &l6[0].x, 6);
  show("g7", &g7[0].x, 6);
  show("l7", &l7[0].x, 6);
  show("g8", g8.a, 3);
  printf("g8 %d %d %d %d\n", g8.s[0], g8.s[1], g8.s[2], g8.s[3]);
  show("l8", l8.a, 3);
  printf("l8 %d %d %d %d\n", l8.s[0], l8.s[1], l8.s[2], l8.s[3]);
  show("g9", &g9[0][0], 4);
  show("l9", &l9[0][0], 4);
  show("g10", &g10[0].p.x, 6);
  show("l10", &l10[0].p.x, 6);
  return 0;
}
