// Library use: containers of unique_ptr and shared_ptr to an abstract base:
// sorting by virtual calls, dynamic_cast, virtual bases.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <memory>
#include <algorithm>
#include <map>
#include <string>
#include <list>
// Keeps objects of different derived types behind base pointers and picks them out by virtual
// calls and dynamic casts. The Shape destructor raises the shared counter gone, which shows when
// the containers release their elements. A second hierarchy with a virtual base is then held in a
// list of shared_ptr and queried for its actual types.
struct Shape { virtual ~Shape() { ++gone; } virtual double area() const = 0; virtual std::string name() const = 0; static int gone; };
int Shape::gone = 0;
struct Rect : Shape { double w, h; Rect(double a, double b) : w(a), h(b) {} double area() const override { return w * h; } std::string name() const override { return "rect"; } };
struct Circle : Shape { double r; explicit Circle(double x) : r(x) {} double area() const override { return 3 * r * r; } std::string name() const override { return "circle"; } };
struct Square : Rect { explicit Square(double s) : Rect(s, s) {} std::string name() const override { return "square"; } };
struct Vbase { int id; Vbase() : id(7) {} virtual ~Vbase() {} };
// Virtual inheritance gives a D a single Vbase, so id is unambiguous when reached through either
// parent.
struct L : virtual Vbase { int l = 1; }; struct R : virtual Vbase { int r = 2; }; struct D : L, R { int d = 3; };
int main() {
  {
    std::vector<std::unique_ptr<Shape>> v;
    v.emplace_back(new Rect(2, 3)); v.emplace_back(new Circle(1)); v.emplace_back(new Square(2)); v.emplace_back(new Circle(2));
    // The areas 3, 4, 6 and 12 order the shapes as circle, square, rect, circle.
    std::sort(v.begin(), v.end(), [](const std::unique_ptr<Shape>& a, const std::unique_ptr<Shape>& b) { return a->area() < b->area(); });
    for (auto& s : v) printf("%s %g\n", s->name().c_str(), s->area());
    // The map only borrows raw pointers; those to circles dangle once the erase below has run.
    std::map<std::string, std::vector<Shape*>> byname;
    for (auto& s : v) byname[s->name()].push_back(s.get());
    for (auto& kv : byname) printf("%s %u\n", kv.first.c_str(), (unsigned)kv.second.size());
    auto it = std::find_if(v.begin(), v.end(), [](const std::unique_ptr<Shape>& s) { return dynamic_cast<Square*>(s.get()) != nullptr; });
    printf("square at %d\n", int(it - v.begin()));
    // remove_if shifts the kept pointers forward and erase drops the tail. Both circles are
    // destroyed by then, so gone is 2 and two shapes remain.
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Shape>& s) { return s->name() == "circle"; }), v.end());
    printf("gone %d left %u\n", Shape::gone, (unsigned)v.size());
  }
  printf("gone %d\n", Shape::gone);
  std::list<std::shared_ptr<Vbase>> l; l.push_back(std::make_shared<D>()); l.push_back(std::make_shared<L>());
  // A static_cast cannot go down from a virtual base, so dynamic_cast is required. The D prints 7
  // 3 2, the plain L 7 -1 -1.
  for (auto& p : l) { D* d = dynamic_cast<D*>(p.get()); R* r = dynamic_cast<R*>(p.get()); printf("%d %d %d\n", p->id, d ? d->d : -1, r ? r->r : -1); }
  // The cast pointer shares ownership with the list entry, so the count is 2.
  std::shared_ptr<R> rr = std::dynamic_pointer_cast<R>(l.front()); printf("%d %ld\n", rr->id, rr.use_count());
  std::vector<std::shared_ptr<Shape>> sv{std::make_shared<Rect>(1, 1), std::make_shared<Circle>(3)};
  double tot = 0; for (auto& s : sv) tot += s->area(); printf("%g\n", tot);
  return 0;
}
