// Virtual calls while objects are built and destroyed: a constructor or
// destructor calls the overrider of its own class (directly, through a
// member function, through a base pointer it hands out, through typeid and
// dynamic_cast), with single, multiple and virtual inheritance; members
// built before the body see their own class; after construction the final
// overrider is called again.
#include <stdio.h>
#include <typeinfo>

struct Base;
static void report(const char *where, Base *b);

struct Base {
  int tag;
  Base() : tag(1) {
    printf("Base() says %s\n", name());
    report("in Base()", this);
  }
  virtual ~Base() {
    printf("~Base() says %s\n", name());
    report("in ~Base()", this);
  }
  virtual const char *name() const { return "Base"; }
  const char *indirect() const { return name(); }
};

struct Mid : Base {
  Mid() { printf("Mid() says %s / %s\n", name(), indirect()); }
  ~Mid() override { printf("~Mid() says %s / %s\n", name(), indirect()); }
  const char *name() const override { return "Mid"; }
};

struct Leaf final : Mid {
  Leaf() { printf("Leaf() says %s\n", indirect()); }
  ~Leaf() override { printf("~Leaf() says %s\n", indirect()); }
  const char *name() const override { return "Leaf"; }
};

static void report(const char *where, Base *b) {
  printf("  %s: typeid %s, is Mid %d\n", where, typeid(*b) == typeid(Base) ? "Base" : typeid(*b) == typeid(Mid) ? "Mid" : "other",
         dynamic_cast<Mid *>(b) != nullptr);
}

// Multiple inheritance: each base's constructor sees itself; the second
// base's vtable pointer is set for the complete class after both.
struct Left {
  Left() { printf("Left() says %s\n", who()); }
  virtual ~Left() { printf("~Left() says %s\n", who()); }
  virtual const char *who() const { return "Left"; }
};
struct Right {
  int r = 3;
  Right() { printf("Right() says %s\n", what()); }
  virtual ~Right() { printf("~Right() says %s\n", what()); }
  virtual const char *what() const { return "Right"; }
};
struct Member {
  Right *owner;
  explicit Member(Right *o) : owner(o) { printf("Member() sees owner as %s\n", o->what()); }
};
struct Both : Left, Right {
  Member m;
  Both() : m(this) { printf("Both() says %s %s\n", who(), what()); }
  ~Both() override { printf("~Both() says %s %s\n", who(), what()); }
  const char *who() const override { return "Both.who"; }
  const char *what() const override { return "Both.what"; }
};

// Virtual inheritance: the shared base is built first, by the most
// derived class, and sees only itself.
struct V {
  V() { printf("V() says %s\n", id()); }
  virtual ~V() { printf("~V() says %s\n", id()); }
  virtual const char *id() const { return "V"; }
};
struct A : virtual V {
  A() { printf("A() says %s\n", id()); }
  ~A() override { printf("~A() says %s\n", id()); }
  const char *id() const override { return "A"; }
};
struct B : virtual V {
  B() { printf("B() says %s\n", id()); }
  ~B() override { printf("~B() says %s\n", id()); }
};
struct D : A, B {
  D() { printf("D() says %s\n", id()); }
  ~D() override { printf("~D() says %s\n", id()); }
  const char *id() const override { return "D"; }
};

int main() {
  {
    Leaf l;
    Base *b = &l;
    printf("built: %s %s\n", b->name(), b->indirect());
  }
  printf("--\n");
  {
    Base *p = new Mid;
    printf("built: %s\n", p->name());
    delete p;
  }
  printf("--\n");
  {
    Both x;
    Right *r = &x;
    Left *l = &x;
    printf("built: %s %s %d\n", r->what(), l->who(), r->r);
  }
  printf("--\n");
  {
    V *v = new D;
    printf("built: %s\n", v->id());
    delete v;
  }
  printf("--\n");
  {
    B b;
    printf("built: %s\n", static_cast<V &>(b).id());
  }
  return 0;
}
