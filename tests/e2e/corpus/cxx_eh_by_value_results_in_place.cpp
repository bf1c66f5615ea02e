// EXCEPTIONS
// A class object made in the object it initializes by a call whose
// argument copies are destroyed at the end of the full expression, with
// exceptions on: a call that throws destroys the argument copies and
// leaves no object to destroy; one that returns makes the object in
// place, destroyed with its block; a later throw in the block destroys it.
#include <stdio.h>

struct S {
  S* self;
  int v;
  explicit S(int x) : self(this), v(x) {}
  S(const S& o) : self(this), v(o.v) { printf("cS%d ", v); }
  ~S() { printf("~S%d%s ", v, self == this ? "" : "!"); }
};

S make(S s, int fail) {
  if (fail == 1) throw 1;
  return S(s.v + 1);
}

S make2(S a, S b) { return S(a.v + b.v); }

void run(int fail) {
  S four(4);
  S a = make(four, fail);
  printf("a %d %s ", a.v, a.self == &a ? "ok" : "STALE");
  S b = make2(S(10), a);
  printf("b %d %s ", b.v, b.self == &b ? "ok" : "STALE");
  if (fail == 2) throw 2;
}

int main() {
  for (int fail = 0; fail < 3; ++fail) {
    try {
      run(fail);
    } catch (int e) {
      printf("caught %d", e);
    }
    printf("\n");
  }
  return 0;
}
