// Virtual bases built with arguments by the most derived class only (the
// intermediate classes' mem-initializers for them are skipped), covariant
// returns whose result type is reached through a virtual base, dynamic_cast
// across a hierarchy (sideways to a sibling base) and to void* (the most
// derived object), and typeid of polymorphic lvalues (the dynamic type).
#include <stdio.h>
#include <typeinfo>
struct Root {
  int r;
  // With no default constructor here, each most derived class has to name Root in its own
  // initializers.
  Root(int v) : r(v) { printf("  Root(%d)\n", v); }
  virtual ~Root() {}
  virtual const char *who() const { return "Root"; }
};
struct Left : virtual Root {
  int l;
  // Root(v * 10) runs only when Left is the complete object: Left(3) gives r = 30, while inside
  // Bottom this initializer is skipped.
  Left(int v) : Root(v * 10), l(v) { printf("  Left(%d)\n", v); }
  const char *who() const { return "Left"; }
};
struct Right : virtual Root {
  int rr;
  Right(int v) : Root(v * 100), rr(v) { printf("  Right(%d)\n", v); }
};
struct Bottom : Left, Right {
  int b;
  // The virtual base is built first, then Left and Right, so Bottom(5) gives r = 6, l = 7, rr = 8,
  // b = 5.
  Bottom(int v) : Root(v + 1), Left(v + 2), Right(v + 3), b(v) { printf("  Bottom(%d)\n", v); }
  const char *who() const { return "Bottom"; }
};
struct Other {
  virtual ~Other() {}
  int o = 77;
};
// Bottom's Root(51) is skipped in favour of Root(-1), yet Left and Right still get 52 and 53.
// who() stays Bottom's.
struct Joined : Other, Bottom {
  Joined() : Root(-1), Bottom(50) { printf("  Joined\n"); }
};

// Covariant returns through a virtual base.
struct Product {
  virtual ~Product() {}
  virtual int kind() const { return 1; }
};
struct Part1 : virtual Product {
  int p1 = 11;
  int kind() const { return 2; }
};
struct Part2 : virtual Product {
  int p2 = 22;
};
struct Gadget : Part1, Part2 {
  int g = 33;
  int kind() const { return 3; }
};
struct Factory {
  virtual ~Factory() {}
  virtual Product *make() { return new Product; }
  // The referenced object is a function-local static, so callers must not delete it, unlike the
  // result of make().
  virtual Product &self_ref() { static Product p; return p; }
};
struct GadgetFactory : Factory {
  // A call through Factory needs the Gadget* converted to Product*, a virtual base whose position
  // is found at run time.
  Gadget *make() { return new Gadget; }
  Gadget &self_ref() { static Gadget g; return g; }
};
struct Part2Factory : GadgetFactory {
  Gadget *make() {
    Gadget *g = new Gadget;
    g->p2 = 99;
    return g;
  }
};

static void show(Root &r) {
  printf("  who %s r %d\n", r.who(), r.r);
  Left *l = dynamic_cast<Left *>(&r);
  Right *rt = dynamic_cast<Right *>(&r);
  Bottom *b = dynamic_cast<Bottom *>(&r);
  printf("  left %d right %d bottom %d\n", l ? l->l : -1, rt ? rt->rr : -1, b ? b->b : -1);
  if (l) {
    // Left and Right are unrelated types, so the cast searches the complete object; it yields null
    // for a plain Left.
    Right *side = dynamic_cast<Right *>(l);
    printf("  sideways from Left: %d\n", side ? side->rr : -1);
    Other *o = dynamic_cast<Other *>(l);
    printf("  to Other: %d\n", o ? o->o : -1);
  }
  // A cast to void* gives the start of the most derived object, so starting from Root or from
  // Right must give the same address.
  void *whole = dynamic_cast<void *>(&r);
  void *whole_from_right = rt ? dynamic_cast<void *>(rt) : 0;
  printf("  void* agree %d, void* is Root %d\n", !rt || whole == whole_from_right, whole == (void *)&r);
  // typeid matches the exact dynamic type: a Joined reports 0 for Bottom although the dynamic_cast
  // to Bottom above succeeds.
  printf("  typeid Bottom %d Left %d Joined %d Root %d\n", typeid(r) == typeid(Bottom), typeid(r) == typeid(Left),
         typeid(r) == typeid(Joined), typeid(r) == typeid(Root));
}

int main() {
  printf("Bottom\n");
  Bottom b(5);
  printf("  r %d l %d rr %d b %d\n", b.r, b.l, b.rr, b.b);
  show(b);
  printf("Left\n");
  Left l(3);
  show(l);
  printf("Joined\n");
  Joined j;
  show(j);
  Right &jr = j;
  printf("  Joined via Right void* is Joined %d\n", dynamic_cast<void *>(&jr) == (void *)&j);
  Other *op = &j;
  Right *from_other = dynamic_cast<Right *>(op);
  printf("  Other to Right %d\n", from_other ? from_other->rr : -1);
  Root *rp = &j;
  printf("  typeid(*rp) Joined %d\n", typeid(*rp) == typeid(Joined));
  Root &rref = *rp;
  printf("  typeid(ref) name equal %d\n", typeid(rref) == typeid(j));

  printf("covariant\n");
  Factory *fs[3] = {new Factory, new GadgetFactory, new Part2Factory};
  for (int i = 0; i < 3; ++i) {
    Product *p = fs[i]->make();
    printf("  make %d: kind %d typeid Gadget %d\n", i, p->kind(), typeid(*p) == typeid(Gadget));
    // static_cast cannot go down from a virtual base. The three factories print -1, 22 and 99
    // here.
    Part2 *p2 = dynamic_cast<Part2 *>(p);
    printf("  part2 %d\n", p2 ? p2->p2 : -1);
    Product &s = fs[i]->self_ref();
    printf("  self kind %d\n", s.kind());
    delete p;
  }
  GadgetFactory gf;
  Gadget *g = gf.make();
  printf("  direct %d %d %d %d\n", g->p1, g->p2, g->g, g->kind());
  delete g;
  Part2Factory p2f;
  // The override is reached through the intermediate class, whose make() already returns Gadget*,
  // and p2 is still 99.
  GadgetFactory &gfr = p2f;
  Gadget *g2 = gfr.make();
  printf("  through GadgetFactory %d\n", g2->p2);
  delete g2;
  for (int i = 0; i < 3; ++i) delete fs[i];
  return 0;
}
