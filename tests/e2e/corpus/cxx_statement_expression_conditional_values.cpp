// EXCEPTIONS
// GNU statement expressions whose value is a conditional (or a comma) of
// objects of a class with a copy constructor and a destructor: the chosen
// arm's object (a temporary, a call's value, a copy of a named object) is
// made once in the result and destroyed once where the result is used;
// beside them the last value as a call's value and as a named object. Also
// through a reference argument, a member access, discarded, in a loop,
// nested conditionals, and an arm that throws.
#include <stdio.h>
struct A {
  int v;
  A(int x) : v(x) { printf("  +A%d\n", v); if (x == 99) throw x; }
  A(const A &o) : v(o.v + 100) { printf("  +A%d copy\n", v); }
  ~A() { printf("  -A%d\n", v); }
};
static A f() { return A(2); }
static A make(int k) { return A(k); }
static int val(const A &a) { return a.v; }
int main(int argc, char **) {
  A c = ({ argc > 5 ? A(1) : f(); });
  printf(" c %d\n", c.v);
  A c2 = ({ argc < 5 ? A(1) : f(); });
  printf(" c2 %d\n", c2.v);
  A d = ({ A a(3); argc > 5 ? a : f(); });
  printf(" d %d\n", d.v);
  A e = ({ A a(4); argc < 5 ? a : f(); });
  printf(" e %d\n", e.v);
  printf(" g %d\n", ({ A a(5); argc < 5 ? A(6) : a; }).v);
  printf(" h %d\n", val(({ A a(7); A b(8); argc > 5 ? make(a.v) : make(b.v + 1); })));
  A i = ({ A a(10); (void)a.v, argc < 5 ? make(11) : A(12); });
  printf(" i %d\n", i.v);
  A j = ({ A a(13); argc > 5 ? A(14) : argc > 2 ? make(15) : A(a.v + 3); });
  printf(" j %d\n", j.v);
  ({ A a(20); argc < 5 ? A(21) : f(); });
  printf(" discarded\n");
  for (int k = 0; k < 2; ++k) printf(" loop %d\n", val(({ A a(k + 30); k ? A(a.v + 5) : make(a.v + 7); })));
  A m = ({ A a(40); make(a.v + 1); });
  printf(" m %d\n", m.v);
  A n = ({ A a(50); A b(51); b; });
  printf(" n %d\n", n.v);
  try {
    A z = ({ A a(60); argc < 5 ? A(99) : f(); });
    printf(" z %d\n", z.v);
  } catch (int x) {
    printf("caught %d\n", x);
  }
  try {
    printf(" y %d\n", val(({ A a(61); A b(62); argc > 5 ? f() : make(99); })));
  } catch (int x) {
    printf("caught %d\n", x);
  }
  return 0;
}
