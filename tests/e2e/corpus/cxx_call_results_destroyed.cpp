// Class results of calls: temporaries destroyed with their full
// expression, objects initialized by them, returned objects.
#include <stdio.h>
struct R {
  int v;
  R(int x) : v(x) { printf("R(%d)\n", v); }
  R(const R &o) : v(o.v + 100) { printf("R(copy %d)\n", v); }
  ~R() { printf("~R(%d)\n", v); }
};
R make(int x) { return R(x); }
R forward(int x) { return make(x + 1); }
R pick(bool first) {
  R a(1);
  if (first) return R(2);
  return R(3);
}
struct Wrap {
  R r;
  Wrap(int x) : r(make(x)) {}
};
int main() {
  printf("v %d\n", make(1).v);
  make(2);
  R kept = make(4);
  printf("kept %d\n", kept.v);
  R fw = forward(5);
  printf("fw %d\n", fw.v);
  printf("pick %d\n", pick(true).v);
  printf("pick %d\n", pick(false).v);
  Wrap w(6);
  printf("w %d\n", w.r.v);
  const R &bound = make(7);
  printf("bound %d\n", bound.v);
  printf("sum %d\n", make(8).v + make(9).v);
  return 0;
}
