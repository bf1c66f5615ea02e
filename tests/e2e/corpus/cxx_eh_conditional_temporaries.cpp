// EXCEPTIONS
// Conditional expressions whose value is a class object with a destructor
// (a prvalue: temporaries, or copies of lvalue arms): the chosen arm's
// object is the result, built once and destroyed once, wherever the
// result goes; temporaries inside an arm are destroyed only when that arm
// ran, and a throw in an arm destroys what was built.
#include <stdio.h>

struct S {
  int v;
  S(int x) : v(x) { printf("S(%d)\n", v); }
  S(const S& o) : v(o.v + 10) { printf("S(copy) %d\n", v); }
  ~S() { printf("~S %d\n", v); }
  int get() const { return v; }
};
struct T {
  int t;
  T(int x) : t(x) { printf("T(%d)\n", t); }
  ~T() { printf("~T %d\n", t); }
};

int boom(int x) {
  if (x) throw x;
  return 0;
}
void take(S s) { printf("take %d\n", s.v); }
S pick(bool c, S& a) { return c ? a : S(5); }
S nested(int k) { return k == 0 ? S(50) : k == 1 ? S(51) : (T(52), S(53)); }

struct H {
  S s;
  H(bool c) : s(c ? S(60) : S(61)) {}
};

void run(bool c) {
  printf("-- %d\n", c);
  S a(100);
  printf("%d\n", (c ? S(1) : S(2)).get());
  take(c ? S(3) : a);
  S r = pick(!c, a);
  printf("r %d\n", r.v);
  const S& ref = c ? S(6) : S(7);
  printf("ref %d\n", ref.v);
  S w = c ? S(T(8).t + 1) : S(T(10).t + 1);
  printf("w %d\n", w.v);
  for (int k = 0; k < 3; ++k) printf("nested %d\n", nested(k).v);
  H h(c);
  printf("h %d\n", h.s.v);
  S* p = new S(c ? S(70) : S(71));
  printf("p %d\n", p->v);
  delete p;
  try {
    S x = c ? S(boom(80)) : S(T(81).t);
    printf("x %d\n", x.v);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  try {
    printf("%d\n", ((c ? S(90) : S(91)).get(), boom(92)));
  } catch (int e) {
    printf("caught %d\n", e);
  }
}

int main() {
  run(true);
  run(false);
  return 0;
}
