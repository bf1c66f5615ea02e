/* Structure and union assignments whose value is used: a member of the
   assigned object, a copy passed on, a chain, the right operand of a comma
   whose left operand is volatile. */
#include <stdio.h>

struct S { int a; } g = {5};
union U { int i; char c[4]; } gu = {0x01020304};
struct B { int x : 5; int y : 11; double d; } gb = {3, 100, 2.5};
struct T { int a, b; };
volatile int v;
int seen;

struct B make(void) { struct B r = {7, 9, 1.5}; return r; }
void take(struct T s) { seen = s.a * 10 + s.b; }
void pass_on(struct T *p, struct T l) { take((v, *p = l)); }

int member(void) { struct S l; return (l = g).a; }
int union_member(void) { union U l; return (l = gu).c[3]; }
int bit_field(void) { struct B l; int y = (l = gb).y; return y + l.x; }
double from_calls(void) { struct B l; return (l = make()).d + (gb = make()).x; }
int chain(void) { struct S a, b; a = b = g; return a.a + b.a; }
int through_pointer(struct S *p) { struct S *q = p; int r = (*q++ = g).a; return r * 10 + (int)(q - p); }

int main(void) {
  struct T t = {0, 0};
  struct S two[2];
  pass_on(&t, (struct T){4, 2});
  printf("%d %d %d %g %d\n", member(), union_member(), bit_field(), from_calls(), chain());
  printf("%d %d %d %d\n", seen, t.a, t.b, through_pointer(two));
  return 0;
}
