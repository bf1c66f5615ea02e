// The second unit of unit-local-instances-run.cpp: the same template
// instances over its own types, with other values.
#include "unit-local-instances.h"
namespace {
struct A {
  int id() { return 2; }
  static const int start = 20;
};
}  // namespace
enum { Second = 4 };
static int local_use() {
  struct L {
    int id() { return 200; }
  };
  L l;
  return twice(l);
}
auto add_two = [](int x) { return x + 2; };
A* gp;
struct {
  int v;
} un;

int other_unit() {
  A a;
  Box<A> b;
  Box<A>* p = &b;
  Box<A>::Inner in;
  // 2 + 20 + 4 + 20 + 4 + 400 + 3 + 21 + 20 = 494
  return b.get() + p->kind() + twice(a) + Box<A>::count + which(Second) + local_use() + call(add_two) +
         counter(a) + in.deep() + (gp ? 1000 : 0) + un.v;
}
