// CXX_LIBRARY
// EXCEPTIONS
// A registry of polymorphic shapes: factories in a std::map of function
// pointers making std::unique_ptr<Shape>, shapes moved into shared
// ownership (std::shared_ptr from a unique_ptr, make_shared), observers
// holding std::weak_ptr that expire, use_count through copies and reset,
// custom deleters (a function object and a lambda) that log, virtual
// destructors counted, and dynamic_pointer_cast.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <algorithm>

// Builds shapes by kind through a table of factory functions, keeps them under shared ownership by
// name, and prints how use counts and lifetimes change. Registry::create turns the factory's
// unique_ptr into a shared_ptr that is both stored and returned, while main watches the shapes
// through weak pointers. The Shape constructor and destructor move this counter, so each printed
// live value tells how many shapes still exist. The later parts of main bypass the registry to
// exercise custom deleters and make_shared.
static int live = 0;

struct Shape {
  std::string name;
  explicit Shape(const std::string& n) : name(n) { ++live; }
  // Virtual because shapes are deleted through Shape pointers. The name is still readable here,
  // since members are destroyed after the destructor body.
  virtual ~Shape() { --live; std::printf("  ~%s\n", name.c_str()); }
  virtual double area() const = 0;
  virtual std::string kind() const = 0;
};

struct Circle : Shape {
  double r;
  Circle(const std::string& n, double r_) : Shape(n), r(r_) {}
  double area() const { return 3.0 * r * r; }
  std::string kind() const { return "circle"; }
};

struct Rect : Shape {
  double w, h;
  Rect(const std::string& n, double w_, double h_) : Shape(n), w(w_), h(h_) {}
  double area() const { return w * h; }
  std::string kind() const { return "rect"; }
};

struct Square : Rect {
  Square(const std::string& n, double s) : Rect(n, s, s) {}
  std::string kind() const { return "square"; }
};

typedef std::unique_ptr<Shape> (*Factory)(const std::string&, double);

static std::unique_ptr<Shape> make_circle(const std::string& n, double v) {
  return std::unique_ptr<Shape>(new Circle(n, v));
}
static std::unique_ptr<Shape> make_square(const std::string& n, double v) {
  return std::unique_ptr<Shape>(new Square(n, v));
}
static std::unique_ptr<Shape> make_rect(const std::string& n, double v) {
  // The single factory value gives both sides: 4.0 makes a 4 by 5 rectangle with area 20.
  return std::unique_ptr<Shape>(new Rect(n, v, v + 1));
}

struct LoggingDeleter {
  // Not owned: the counter must outlive every smart pointer that holds a copy of this deleter.
  int* calls;
  explicit LoggingDeleter(int* c) : calls(c) {}
  void operator()(Shape* s) const {
    ++*calls;
    // The name has to be printed before the delete, which ends the shape's life.
    std::printf("  deleter for %s\n", s->name.c_str());
    delete s;
  }
};

class Registry {
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::shared_ptr<Shape> > shapes_;
 public:
  void add_factory(const std::string& kind, Factory f) { factories_[kind] = f; }
  std::shared_ptr<Shape> create(const std::string& kind, const std::string& name, double v) {
    std::map<std::string, Factory>::const_iterator it = factories_.find(kind);
    // An unknown kind yields an empty pointer and leaves shapes_ untouched, so callers must test
    // the result.
    if (it == factories_.end()) return std::shared_ptr<Shape>();
    std::unique_ptr<Shape> u = it->second(name, v);
    std::shared_ptr<Shape> s(std::move(u));  // ownership moves to the registry
    // Reusing a name replaces the registry's pointer; the earlier shape is destroyed here unless
    // someone else still holds it.
    shapes_[name] = s;
    return s;
  }
  std::shared_ptr<Shape> find(const std::string& name) const {
    std::map<std::string, std::shared_ptr<Shape> >::const_iterator it = shapes_.find(name);
    return it == shapes_.end() ? std::shared_ptr<Shape>() : it->second;
  }
  // Drops just the registry's share. The shape dies at this point if that was the last owner, and
  // a missing name returns false.
  bool remove(const std::string& name) { return shapes_.erase(name) != 0; }
  void list() const {
    for (std::map<std::string, std::shared_ptr<Shape> >::const_iterator it = shapes_.begin();
         it != shapes_.end(); ++it)
      std::printf("  %-6s %-7s area %7.2f uses %ld\n", it->first.c_str(),
                  it->second->kind().c_str(), it->second->area(), it->second.use_count());
  }
  double total() const {
    double t = 0;
    for (std::map<std::string, std::shared_ptr<Shape> >::const_iterator it = shapes_.begin();
         it != shapes_.end(); ++it)
      t += it->second->area();
    return t;
  }
};

int main() {
  Registry reg;
  reg.add_factory("circle", make_circle);
  reg.add_factory("square", make_square);
  reg.add_factory("rect", make_rect);

  std::vector<std::weak_ptr<Shape> > observers;
  {
    std::shared_ptr<Shape> held = reg.create("circle", "c1", 2.0);
    observers.push_back(held);
    // The returned shared_ptr is a temporary that ends with this statement, leaving the registry
    // as sole owner; the weak observer adds nothing to the use count.
    observers.push_back(reg.create("square", "s1", 3.0));
    observers.push_back(reg.create("rect", "r1", 4.0));
    std::shared_ptr<Shape> none = reg.create("triangle", "t1", 1.0);
    std::printf("unknown kind gives %s\n", none ? "a shape" : "nothing");
    std::printf("c1 uses while held: %ld\n", held.use_count());
    reg.list();
    // The areas are 12 for c1, 9 for s1 and 20 for r1, so the total is 41.00 with three shapes
    // live.
    std::printf("total %.2f, live %d\n", reg.total(), live);
  }

  std::printf("remove s1: %d\n", reg.remove("s1"));
  std::printf("remove s1 again: %d\n", reg.remove("s1"));
  for (std::size_t i = 0; i < observers.size(); ++i) {
    // lock() gives an owning pointer or an empty one, so the shape cannot expire between the test
    // and the use of its name.
    std::shared_ptr<Shape> s = observers[i].lock();
    std::printf("observer %u: %s\n", (unsigned)i, s ? s->name.c_str() : "expired");
  }
  // remove_if only shifts the unexpired observers forward; erase then cuts the tail. The observer
  // of s1 goes and two remain.
  observers.erase(std::remove_if(observers.begin(), observers.end(),
                                 [](const std::weak_ptr<Shape>& w) { return w.expired(); }),
                  observers.end());
  std::printf("observers left %u, live %d\n", (unsigned)observers.size(), live);

  // dynamic_pointer_cast shares ownership with the original.
  std::shared_ptr<Shape> r1 = reg.find("r1");
  std::shared_ptr<Rect> asrect = std::dynamic_pointer_cast<Rect>(r1);
  // A failed cast gives an empty pointer that owns nothing, so the count printed below is 3: the
  // registry, r1 and asrect.
  std::shared_ptr<Circle> ascircle = std::dynamic_pointer_cast<Circle>(r1);
  std::printf("r1 as rect %s (w %.0f h %.0f), as circle %s, uses %ld\n",
              asrect ? "yes" : "no", asrect ? asrect->w : 0.0, asrect ? asrect->h : 0.0,
              ascircle ? "yes" : "no", r1.use_count());
  asrect.reset();
  std::printf("after reset uses %ld\n", r1.use_count());
  r1.reset();

  // Custom deleters: a function object counting its calls and a lambda.
  int calls = 0;
  {
    std::shared_ptr<Shape> a(new Circle("d1", 1.0), LoggingDeleter(&calls));
    std::shared_ptr<Shape> b = a;
    std::printf("d1 uses %ld\n", b.use_count());
    // The new shape gets its own control block. b still owns d1, so d1's deleter does not run yet.
    a.reset(new Rect("d2", 1.0, 2.0), LoggingDeleter(&calls));
    std::printf("after reset: a %s, b %s\n", a->name.c_str(), b->name.c_str());
    // A lambda without captures converts to the plain function pointer this type requires. At the
    // closing brace u goes first, then b, then a, so d3 is deleted before d1 and d2, and calls
    // reaches 2.
    std::unique_ptr<Shape, void (*)(Shape*)> u(new Square("d3", 5.0), [](Shape* s) {
      std::printf("  lambda deleter %s area %.0f\n", s->name.c_str(), s->area());
      delete s;
    });
    std::printf("d3 kind %s\n", u->kind().c_str());
  }
  std::printf("deleter calls %d, live %d\n", calls, live);

  // make_shared with a weak pointer outliving it.
  std::weak_ptr<Shape> w;
  {
    std::shared_ptr<Circle> m = std::make_shared<Circle>("m1", 10.0);
    w = m;
    std::shared_ptr<Shape> base = m;
    // The count is 2, for m and base; w observes without owning.
    std::printf("m1 uses %ld area %.0f\n", w.use_count(), base->area());
  }
  std::printf("m1 expired %d\n", (int)w.expired());
  try {
    // Unlike lock(), constructing a shared_ptr from an expired weak_ptr throws.
    std::shared_ptr<Shape> bad(w);
    std::printf("no throw\n");
  } catch (const std::bad_weak_ptr& e) {
    std::printf("bad_weak_ptr caught\n");
  }
  // Prints 2, as c1 and r1 are still held by reg; their destructor lines appear after this one,
  // when main returns.
  std::printf("live at end of main body %d\n", live);
  return 0;
}
