// C++11 declaration forms together: nested namespaces with members (and a
// class) defined by qualified names outside them, using-declarations and using-directives
// (two of one name), a final class, access and friends (a member function
// of another class), local classes with member functions (the rest of the
// enclosing function still runs), standard attributes, defaulted and
// deleted members, default member initializers, inheriting constructors,
// a class object cast to void (destroyed once, at the end of its block).
#include <stdio.h>

namespace outer {
namespace inner {
int twice(int v);
struct Point { int x = 1, y = 2; int sum() const; };
}  // namespace inner
int inner::twice(int v) { return 2 * v; }
}  // namespace outer
int outer::inner::Point::sum() const { return x + y; }

// A class of a namespace declared there and defined outside it.
namespace shapes { struct Square; int area_of(const Square& s); }
struct shapes::Square {
  int side;
  int area() const { return side * side; }
};
int shapes::area_of(const Square& s) { return s.area() + 1; }

namespace A { int get(double) { return 1; } }
namespace B { int get(int) { return 2; } }
using A::get;
using B::get;

struct Reader;
class Box {
  int secret = 40;
  friend struct Reader;
  friend int peek(const Box& b);
 public:
  Box() = default;
  Box(const Box&) = default;
  Box& operator=(const Box&) = delete;
};
int peek(const Box& b) { return b.secret + 1; }
struct Reader { int read(const Box& b) const { return b.secret + 2; } };

struct Counter { int count(); };
class Guarded {
  int hits = 0;
  friend int Counter::count();
};
int Counter::count() { Guarded g; g.hits += 3; return g.hits; }

struct Base { int v; explicit Base(int x) : v(x) {} };
struct Derived final : Base { using Base::Base; int more = 5; };

[[noreturn]] void stop_never_called();

struct Noisy {
  int id;
  ~Noisy() { printf("destroyed %d\n", id); }
};
Noisy* made_at;
Noisy& noisy(Noisy& n) {
  made_at = &n;
  return n;
}

int local_classes(int k) {
  struct Local {
    int g() { return 7; }
    int h(int m) { return m * 3; }
  };
  Local l;
  int r = l.g() + l.h(k);
  {
    struct Inner { void touch(int& x) { x += 100; } };
    Inner i;
    i.touch(r);
  }
  return r + 1;
}

int main() {
  outer::inner::Point p;
  printf("%d %d\n", outer::inner::twice(21), p.sum());
  shapes::Square sq = {6};
  printf("%d %d\n", sq.area(), shapes::area_of(sq));
  printf("%d %d\n", get(1), get(1.5));
  Box b;
  Box c(b);
  Reader reader;
  printf("%d %d\n", peek(c), reader.read(b));
  Counter counter;
  printf("%d\n", counter.count());
  Derived d(9);
  printf("%d %d\n", d.v, d.more);
  printf("%d\n", local_classes(4));
  Noisy kept = {7};
  (void)kept;
  (void)noisy(kept);
  printf("%d\n", made_at == &kept);
  [[]] int attributed = 3;
  printf("%d\n", attributed);
  return 0;
}
