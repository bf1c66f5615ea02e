// EXCEPTIONS
// Comma expressions whose value is a class temporary with a destructor:
// the temporary is the expression's object (one construction, one
// destruction), after the left sides, whether it is used as an object,
// bound to a reference, or initializes a variable, a parameter, a member
// or a new object; a throw after it is built destroys it once.
#include <stdio.h>

struct S {
  int v;
  S(int x) : v(x) { printf("S(%d)\n", v); }
  S(const S& o) : v(o.v + 10) { printf("S(copy) %d\n", v); }
  ~S() { printf("~S %d\n", v); }
  int get() const { return v; }
};
struct T {
  T() { printf("T()\n"); }
  ~T() { printf("~T\n"); }
};

int side(int x) {
  printf("side %d\n", x);
  return x;
}
S make(int x) { return S(x); }
void take(S s) { printf("take %d\n", s.v); }
int boom(int x) {
  if (x) throw x;
  return 0;
}

struct H {
  S s;
  H() : s((side(20), S(21))) {}
};

int main() {
  printf("%d\n", (side(1), S(2)).get());
  const S& r = (side(3), (side(4), S(5)));
  printf("r %d\n", r.v);
  S s = (side(8), make(9));
  printf("s %d\n", s.v);
  take((side(6), S(7)));
  S u = (T(), side(10), S(11));
  printf("u %d\n", u.v);
  {
    H h;
    printf("h %d\n", h.s.v);
  }
  S* p = new S((side(30), S(31)));
  printf("p %d\n", p->v);
  delete p;
  try {
    printf("%d\n", (S(40), boom(41), S(42)).get());
  } catch (int e) {
    printf("caught %d\n", e);
  }
  try {
    printf("%d\n", ((boom(0), S(43)).get(), boom(44)));
  } catch (int e) {
    printf("caught %d\n", e);
  }
  return 0;
}
