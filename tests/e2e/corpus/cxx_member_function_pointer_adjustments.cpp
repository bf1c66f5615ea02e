// Pointers to member functions whose object adjustment is not zero (the
// function's class is a later base, reached through a conversion to the
// derived class's member pointer), copied whole through returns, locals and
// parameters: the adjustment keeps all its bytes (a large base, a negative
// adjustment after a cast back to the base's member pointer).
#include <stdio.h>
struct A {
  int a = 1;
  virtual int f(int x) { return a + x; }
};
struct Big {
  char pad[70000];
  int b = 20;
  virtual int h(int x) { return b + x; }
  int plain(int x) { return b * x; }
};
struct C : A, Big {
  int c = 300;
  int h(int x) { return c - x; }
};
typedef int (C::*CFn)(int);
static CFn pick(int i) {
  switch (i) {
    case 0: return &A::f;
    case 1: return &Big::h;
    case 2: return &Big::plain;
    case 3: return &C::h;
    default: return nullptr;
  }
}
static int apply_c(C *obj, CFn fn, int v) { return (obj->*fn)(v); }
static C c;
int main() {
  for (int i = 0; i < 5; ++i) {
    CFn fn = pick(i);
    if (fn) printf("pick %d: %d\n", i, apply_c(&c, fn, 7));
    else printf("pick %d: null\n", i);
  }
  // Back to the base's member pointer: C::h's adjustment from Big is
  // negative.
  int (Big::*back)(int) = static_cast<int (Big::*)(int)>(pick(3));
  Big &big = c;
  printf("back: %d\n", (big.*back)(5));
  int (Big::*bh)(int) = static_cast<int (Big::*)(int)>(pick(1));
  printf("round trip equal %d\n", bh == &Big::h);
  return 0;
}
