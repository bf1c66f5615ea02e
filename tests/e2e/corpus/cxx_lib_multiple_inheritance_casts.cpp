// Multiple and virtual inheritance with unique_ptr-owned nodes: dynamic_cast
// across and down, bad_cast from a reference cast, covariant clone, typeid
// comparison and dynamic_cast<void*>.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// EXCEPTIONS
#include <stdio.h>
#include <string>
#include <vector>
#include <typeinfo>
#include <memory>

// Builds two small class hierarchies and checks what run-time type information reports about them.
// Node joins two unrelated polymorphic bases, and its objects are owned through unique_ptr to
// Node, which relies on the virtual destructors to destroy a Leaf fully. Diamond reaches one
// shared Base along two paths. main inspects the nodes first, then casts down, across and to the
// whole object.
struct Named {
  virtual ~Named() {}
  virtual std::string name() const = 0;
};
struct Printable {
  virtual ~Printable() {}
  virtual void print() const { printf("<printable>\n"); }
  int prints = 0;
};
struct Node : Named, Printable {
  int id;
  explicit Node(int i) : id(i) {}
  std::string name() const override { return "node" + std::to_string(id); }
  void print() const override { printf("Node %d\n", id); }
  virtual Node* clone() const { return new Node(*this); }
};
struct Leaf : Node {
  std::string payload;
  Leaf(int i, std::string p) : Node(i), payload(std::move(p)) {}
  std::string name() const override { return "leaf:" + payload; }
  // The narrower return type still overrides Node's clone, so a call through Node copies the
  // payload too. The caller owns the result.
  Leaf* clone() const override { return new Leaf(*this); }
};
struct Base { int b = 1; virtual int who() const { return b; } virtual ~Base() {} };
struct Left : virtual Base { int l = 10; int who() const override { return l + b; } };
struct Right : virtual Base { int r = 100; };
struct Diamond : Left, Right { int d = 1000; int who() const override { return d + l + r + b; } };

static void inspect(const Named& n) {
  // Named and Printable are unrelated, so this cross cast has to look at the complete object; a
  // failed pointer cast gives null.
  const Printable* p = dynamic_cast<const Printable*>(&n);
  const Leaf* l = dynamic_cast<const Leaf*>(&n);
  printf("%s printable=%d leaf=%d\n", n.name().c_str(), p != nullptr, l != nullptr);
  if (p) p->print();
}

int main() {
  std::vector<std::unique_ptr<Node>> nodes;
  nodes.emplace_back(new Node(1));
  nodes.emplace_back(new Leaf(2, "x"));
  nodes.emplace_back(nodes[1]->clone());
  for (auto& n : nodes) inspect(*n);
  std::unique_ptr<Node> c(nodes[1]->clone());
  printf("%s %d\n", c->name().c_str(), typeid(*c) == typeid(Leaf));
  try {
    Named& nr = *nodes[0];
    // nodes[0] is a plain Node, and a reference cast has no null to return, so it throws.
    Leaf& lr = dynamic_cast<Leaf&>(nr);
    printf("unexpected %d\n", lr.id);
  } catch (const std::bad_cast&) {
    printf("bad_cast\n");
  }
  Diamond d;
  Base* bp = &d;
  Left* lp = &d;
  Right* rp = &d;
  printf("%d %d %d\n", bp->who(), lp->who(), rp->who());
  // Base is virtual, so this writes the only b: d.b reads 5 and who() goes from 1111 to 1115.
  rp->b = 5;
  printf("%d %d %d\n", d.b, bp->who(), (int)(dynamic_cast<Diamond*>(bp) == &d));
  Right* cross = dynamic_cast<Right*>(lp);
  printf("cross %d %d\n", cross == rp, cross->r);
  Printable* pp = nodes[2].get();
  Named* np = dynamic_cast<Named*>(pp);
  printf("%s\n", np->name().c_str());
  // Yields the address of the most derived object, whichever base the pointer came from.
  void* whole = dynamic_cast<void*>(pp);
  printf("%d\n", whole == (void*)nodes[2].get());
  return 0;
}
