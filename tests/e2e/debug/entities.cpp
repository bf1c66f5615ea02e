// A C++ program for the scripted debugger session (debug_session.py):
// what the debugger shows of C++ entities. A destructor is "~Money" (in
// the class and in a backtrace); virtual functions are virtual, and the
// debugger calls them through the object's table; an "enum class"
// qualifies its enumerators; an enumeration without negative enumerators
// has unsigned int under it, as g++ gives it; a constant static member shows its value
// though no object holds it; a pointer to a member function written in a
// declarator lists "this"; an rvalue reference is "&&"; namespaces,
// namespace aliases, a using-directive, a static member and a template
// parameter pack.
#include <stdio.h>

namespace geo {
enum class Scale : short { small = 1, large };
enum Level { low, high };
enum Delta { down = -1, up };
Level level = high;
Delta delta = down;
struct Money {
  int units, cents;
  static int made;
  static const int limit = 7;
  Money(int u, int c) : units(u), cents(c) { ++made; }
  ~Money() { printf("dtor units=%d made=%d\n", units, made); /* STOP dtor */ }
  int plus(int k, int l) { return units + k + l; }
};
int Money::made = 0;
namespace inner {
int depth = 3;
}
}  // namespace geo
namespace cash = geo;
namespace deep = cash::inner;
namespace extra {
int bonus = 11;
}
using namespace extra;

struct Shape {
  virtual int area() const { return 1; }
  virtual int scaled(int k) const { return k; }
  virtual ~Shape() {}
  int id = 5;
};
struct Square : Shape {
  int side;
  explicit Square(int s) : side(s) {}
  int area() const override { return side * side; }
  int scaled(int k) const override { return side * k; }
};

// A class template instance with a parameter pack.
template <class... Ts> struct Tagged {
  int v;
};
Tagged<int, char> tagged = {1};
Tagged<> untagged = {2};

int (geo::Money::*adder)(int, int) = &geo::Money::plus;
geo::Scale scale = geo::Scale::large;

int keep(geo::Money &m, int &&extra)
{
  Shape *s = new Square(4);
  int a = s->area() + extra;
  printf("keep a=%d area=%d scaled=%d units=%d\n", a, s->area(), s->scaled(3), m.units); /* STOP keep */
  delete s;
  return a;
}

int main()
{
  int r;
  {
    geo::Money m(6, 50);
    r = keep(m, 2) + (m.*adder)(1, 2) + geo::inner::depth + (int)scale + tagged.v + untagged.v + bonus;
  }
  printf("main r=%d\n", r);
  return 0;
}
