// Where virtual bases land: nearly empty virtual bases claimed as the
// primary base of a subobject that is not at the start of its class (a
// second non-virtual base, a base inside a virtual base), a virtual base
// met first deep inside a later direct base, the same one met again
// through several paths, and a chain below the lot. The offset of every
// base subobject, the sizes, and a call through each base.
#include <stdio.h>

struct N {
  virtual int n() { return 1; }
};
struct M {
  virtual int m() { return 2; }
};
struct D {
  int d;
  virtual int dd() { return 3; }
};
struct X {
  int x;
};
// N is P's primary base; M is Q's (N loses: taken by another base first).
struct P : virtual N {
  int p;
  int n() { return 10; }
};
struct Q : virtual M, virtual N {
  int q;
  int m() { return 20; }
};
// P is a second dynamic base: its claim on N sits at P's offset.
struct A1 : D, P {
  int a1;
};
// A1 is virtual: the claim is inside it.
struct A2 : virtual A1, Q {
  int a2;
  int dd() { return 30; }
};
// R would claim M too, but Q inside A2 is met first; X (no table) first,
// then a base whose virtual bases are met before the class's own.
struct R : virtual M, virtual N {
  int r;
};
struct A3 : X, A2, virtual R {
  int a3;
};
struct Top : A3, virtual N {
  int t;
  int n() { return 40; }
};
struct Chain0 : Top {
  int c0;
};
struct Chain1 : Chain0 {
  int c1;
};
struct Chain2 : virtual M, Chain1 {
  int c2;
  int m() { return 50; }
};

#define AT(obj, B) ((int)((char*)static_cast<B*>(&obj) - (char*)&obj))

int main() {
  A1 a1;
  A2 a2;
  A3 a3;
  Top top;
  Chain2 c;
  printf("sizes %d %d %d %d %d %d %d %d\n", (int)sizeof(P), (int)sizeof(Q), (int)sizeof(A1), (int)sizeof(A2),
         (int)sizeof(R), (int)sizeof(A3), (int)sizeof(Top), (int)sizeof(Chain2));
  printf("A1 D %d P %d N %d\n", AT(a1, D), AT(a1, P), AT(a1, N));
  printf("A2 A1 %d D %d P %d Q %d M %d N %d\n", AT(a2, A1), AT(a2, D), AT(a2, P), AT(a2, Q), AT(a2, M),
         AT(a2, N));
  printf("A3 X %d A2 %d A1 %d P %d Q %d R %d M %d N %d\n", AT(a3, X), AT(a3, A2), AT(a3, A1), AT(a3, P),
         AT(a3, Q), AT(a3, R), AT(a3, M), AT(a3, N));
  printf("Top A3 %d A2 %d A1 %d P %d Q %d R %d M %d N %d\n", AT(top, A3), AT(top, A2), AT(top, A1), AT(top, P),
         AT(top, Q), AT(top, R), AT(top, M), AT(top, N));
  printf("Chain2 Chain1 %d Top %d A1 %d P %d Q %d R %d M %d N %d\n", AT(c, Chain1), AT(c, Top), AT(c, A1),
         AT(c, P), AT(c, Q), AT(c, R), AT(c, M), AT(c, N));
  N* ns[] = {&a1, &a2, &a3, &top, &c};
  M* ms[] = {&a2, &a3, &top, &c};
  D* ds[] = {&a1, &a2, &a3, &top, &c};
  for (N* p : ns) printf("n %d\n", p->n());
  for (M* p : ms) printf("m %d\n", p->m());
  for (D* p : ds) printf("dd %d\n", p->dd());
  return 0;
}
