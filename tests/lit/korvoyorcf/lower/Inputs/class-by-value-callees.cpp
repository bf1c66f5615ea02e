// The second unit of class-by-value-units-run.cpp.
#include "class-by-value.h"

int live = 0;
int Base::take(Own o, Small s) const { return o.check() * 10000 + s.v; }
int own_value(Own o) { return o.check(); }
int own_twice(Own a, int x, Own b) { return a.check() * 100000 + x * 1000 + b.check(); }
int small_value(Small s) { return s.v; }
Small small_made(int k) { return Small(k); }
Own own_made(int k) {
  Own o(k);
  // The result's check() is 101 + k, so 103 for k = 2.
  o.buf[0] = (char)(o.buf[0] + 1);
  return o;
}
int moved_value(Moved m) { return m.check(); }
int counted_value(Counted c, int fail) {
  // Fails when the parameter arrived as a bitwise copy, its self still naming the original.
  if (c.self != &c) return -1;
  if (fail) throw c.id;
  return c.id * 100 + live;
}
int plain_value(Plain p) { return p.a * 10 + p.b; }
int call_back(int (*f)(Own, Counted), int k) {
  Counted c(k);
  // c is an lvalue, so f receives a copy with id k + 1, while Own(k) is a temporary.
  return f(Own(k), c) + main_small(Small(k)).v;
}
int call_virtual(const Base& b, int k) { return b.take(Own(k), Small(k)); }
