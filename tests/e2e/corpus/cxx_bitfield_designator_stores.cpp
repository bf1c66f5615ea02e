// EXCEPTIONS
// Stores, compound assignments and increments through conditional, comma
// and assignment expressions that designate bit-fields (plain int fields
// are unsigned here, "signed int" ones signed): the values stored and
// yielded, and how often each operand is evaluated.
#include <stdio.h>
struct S { int a : 3; int b : 5; unsigned u : 4; signed int sa : 3; signed int sb : 6; };
static int calls;
static int f(int v) { ++calls; return v; }
static S s;
static S* ps() { ++calls; return &s; }
static void show(const char* w, long v) {
  printf("%s %ld | a=%d b=%d u=%u sa=%d sb=%d calls=%d\n", w, v, (int)s.a, (int)s.b, (unsigned)s.u, (int)s.sa, (int)s.sb, calls);
}
int main(int argc, char**) {
  int c = argc;  // 1: no argument
  int x = 0;
  show("cond=", (c ? s.a : s.b) = 7);
  show("cond= !c", (!c ? s.a : s.b) = 29);
  show("cond=f", (c ? s.a : s.b) = f(13));
  show("cond+=", (c ? s.b : s.a) += f(5));
  show("cond<<=", (c ? s.u : s.u) <<= 1);
  show("cond++", ++(c ? s.sa : s.sb));
  show("cond--post", (c ? s.sa : s.sb)--);
  show("cond++post", (!c ? s.sa : s.sb)++);
  show("cond-=", (!c ? s.sa : s.sb) -= f(40));
  show("comma=", (x++, s.b) = 9);
  show("comma sa=", (x++, s.sa) = f(-7));
  show("comma post", (f(0), s.a)++);
  show("comma pre", --(f(0), s.sb));
  show("assign=", (s.a = 1) = 2);
  show("assign ptr", (ps()->b = 5) = 17);
  show("assign ptr post", (ps()->sa = 3)++);
  show("preinc=", ++s.a = 5);
  show("preinc post", (++ps()->sb)++);
  printf("x=%d\n", x);
  show("nested", (c ? (!c ? s.a : s.b) : s.a) = 0x1f);
  show("nested2", ((c ? s.a : s.b) = 7) = f(2));
  show("cond of assign", (c ? (s.a = 1) : (s.b = 2)) = 3);
  show("comma of cond", (f(1), c ? s.u : s.u) = 99);
  int r1 = (c ? s.a : s.b);
  int r2 = (x, s.b);
  int r3 = (s.a = 11);
  unsigned r4 = (s.u = 17);
  long r5 = (c ? s.sa : s.sb) = 4;
  int r6 = (c ? (s.sa = 5) : (s.sb = 2));
  int r7 = (f(0), (s.sb = 40));
  printf("r6 %d r7 %d calls=%d\n", r6, r7, calls);
  printf("r %d %d %d %u %ld\n", r1, r2, r3, r4, r5);
  s.sa = 0;
  S* p = &s;
  show("ptr cond", (c ? p->a : p->b) ^= 5);
  show("ptr arr", ((c ? ps() : p)->b = 1) = 6);
  show("void", ((c ? s.sb : s.sa) = f(9), 0));
  // A reference to const binds to a copy of the bit-field.
  s.b = 7; s.sb = -9;
  const int& k1 = (c ? s.sb : s.sa);
  const int& k2 = (f(1), s.b);
  const int& k3 = (s.sb = 9);
  const int& k4 = ++(c ? s.sb : s.sa);
  const int& k5 = (!c ? s.sa : s.sb);
  s.b = 3; s.sb = 0;
  printf("refs %d %d %d %d %d calls=%d\n", k1, k2, k3, k4, k5, calls);
  // An arm that throws leaves the store to the other one.
  show("throw arm", (c ? s.sb : throw 1) = f(-5));
  try {
    show("throw arm ++", ++(!c ? s.sa : throw 3));
  } catch (int e) {
    printf("caught %d calls=%d\n", e, calls);
  }
  try {
    show("throw arm +=", (!c ? throw 4 : s.b) += f(2));
  } catch (int e) {
    printf("caught %d calls=%d\n", e, calls);
  }
  return 0;
}
