// covariant return types whose result needs adjusting: an override in a
// class whose overridden base is not primary (thunk moves this and the
// result), one whose returned class is at an offset in the result (a
// slot of its own, the old slot's thunk adjusts), reference results, and
// a null result that stays null
#include <stdio.h>
struct Pad { virtual ~Pad() {} int p; };
struct Base {
  int b;
  Base() : b(1) {}
  virtual ~Base() {}
  virtual Base *self() { return this; }
  virtual const char *name() const { return "base"; }
};

struct Derived : Pad, Base {
  int d;
  Derived() : d(2) {}
  Derived *self() { return this; }
  const char *name() const { return "derived"; }
};
struct Other { virtual ~Other() {} int o; };
struct Result : Other, Base {};
struct Maker {
  virtual ~Maker() {}
  virtual Base *make() { return 0; }
  virtual Base &ref() { static Base b; return b; }
};

struct ResultMaker : Maker {
  Result r;
  Result *make() { return &r; }
  Result &ref() { return r; }
};
struct NullMaker : Maker {
  Result *make() { return 0; }
};
int main() {
  Derived d;
  Base *b = &d;
  printf("%d %d %s\n", b->self() == b, d.self() == &d, b->self()->name());
  ResultMaker rm;
  Maker *m = &rm;
  Base *made = m->make();
  printf("%d %d %d %s\n", made == (Base *)&rm.r, rm.make() == &rm.r, &m->ref() == (Base *)&rm.r, made->name());
  NullMaker nm;
  Maker *n = &nm;
  printf("null %d\n", n->make() == 0);
  return 0;
}
