// Multiple inheritance as a user writes it: overriders reached through the
// second and third bases (this-adjusting thunks), covariant returns whose
// result must be adjusted to the caller's base, through pointers and
// references at every level, with virtual bases, deletion through a
// secondary base, and calls of the overriders with arguments.
#include <stdio.h>

struct Shape {
  int sid = 11;
  virtual ~Shape() { printf("~Shape %d\n", sid); }
  virtual Shape *clone() const = 0;
  virtual double area() const { return 0; }
};
struct Named {
  const char *nm = "named";
  virtual ~Named() { printf("~Named %s\n", nm); }
  virtual const char *name() const { return nm; }
  virtual Named *self() { return this; }
  virtual int scaled(int k, double f) const { return (int)(k * f); }
};
struct Counted {
  int count = 0;
  virtual ~Counted() { printf("~Counted %d\n", count); }
  virtual int bump(int by) { return count += by; }
};
struct Square : Shape, Named, Counted {
  double side;
  explicit Square(double s) : side(s) { nm = "square"; }
  ~Square() override { printf("~Square %g\n", side); }
  Square *clone() const override { return new Square(side * 2); }
  double area() const override { return side * side; }
  const char *name() const override { return "Square"; }
  Square *self() override { return this; }
  int scaled(int k, double f) const override { return (int)(k * f * side); }
  int bump(int by) override { return count += 10 * by; }
};

// A covariant return through a virtual base.
struct Node {
  int depth = 0;
  virtual ~Node() {}
  virtual Node *parent() { return nullptr; }
};
struct Tagged : virtual Node {
  const char *tag = "tagged";
};
struct Leaf : Named, Tagged {
  Leaf *up = nullptr;
  Leaf(Leaf *p, int d) : up(p) {
    depth = d;
    nm = "leaf";
  }
  Leaf *parent() override { return up; }
  Leaf *self() override { return this; }
};

static void use_named(Named &n) { printf("named %s self %s scaled %d\n", n.name(), n.self()->name(), n.scaled(3, 1.5)); }
static int use_counted(Counted *c) { return c->bump(2) + c->bump(1); }

int main() {
  Square sq(2);
  Shape &s = sq;
  printf("area %g\n", s.area());
  use_named(sq);
  printf("bumps %d count %d\n", use_counted(&sq), sq.count);
  Named *n = &sq;
  printf("self same %d\n", n->self() == static_cast<Named *>(&sq));
  Square *direct = sq.self();
  printf("direct same %d\n", direct == &sq);
  Shape *copy = s.clone();
  printf("clone area %g\n", copy->area());
  Named *cn = dynamic_cast<Named *>(copy);
  printf("clone name %s scaled %d\n", cn->name(), cn->scaled(2, 2.0));
  Counted *cc = dynamic_cast<Counted *>(cn);
  printf("clone bump %d\n", cc->bump(3));
  delete cc;
  printf("--\n");
  Leaf root(nullptr, 0);
  Leaf kid(&root, 1);
  Node *node = &kid;
  Node *p = node->parent();
  printf("parent depth %d same %d\n", p->depth, p == static_cast<Node *>(&root));
  printf("root parent null %d\n", static_cast<Node &>(root).parent() == nullptr);
  Named *kn = &kid;
  printf("leaf self %s %d\n", kn->self()->name(), kn->self() == static_cast<Named *>(&kid));
  Tagged *t = &kid;
  printf("tagged parent %d %s\n", t->parent()->depth, kid.parent()->tag);
  printf("--\n");
  Named *heap = new Square(3);
  use_named(*heap);
  delete heap;
  return 0;
}
