// Pointers to a class and to its base with differing qualifiers meet at the
// base pointer carrying both sides' qualifiers (B * and const D * compare as
// const B *): the derived side is adjusted to its base, never the base
// converted down, with the second base at a non-zero offset.
#include <stdio.h>
struct A { int a; };
struct B { int b; };
struct D : A, B {
  int d;
  bool self(const B *p) const { return p == this; }
  bool empty() const { return next == this; }
  B *next;
};
int main() {
  D d;
  B *b = &d;
  const D *cd = &d;
  D *pd = &d;
  d.next = b;
  printf("%d %d %d %d %d\n", b == cd, cd == b, b == pd, d.self(b), d.empty());
  B other;
  d.next = &other;
  printf("%d %d %d\n", &other == cd, cd != &other, d.empty());
  const B *cb = b;
  printf("%d %d\n", cb == pd, pd != cb);
  d.d = 1;
  const B *chosen = d.d ? cd : &other;
  printf("%d ", chosen == b);
  d.d = 0;
  chosen = d.d ? cd : &other;
  printf("%d %d\n", chosen == &other, (1 ? cd : b) == b);
  const volatile D *vd = &d;
  printf("%d\n", b == vd);
  return 0;
}
