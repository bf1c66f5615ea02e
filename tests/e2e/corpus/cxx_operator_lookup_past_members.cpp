// An operator used inside a class that has a member operator of the same
// symbol: the member is no non-member candidate, so the non-member ones
// come from the scopes around the class (a namespace's operator for a type
// of another namespace) and from argument-dependent lookup (a friend
// defined in its class), in member functions, out-of-class definitions,
// lambdas, derived classes and template instances.
#include <stdio.h>

struct Num {
  int n;
  friend Num operator*(Num a, Num b) { return Num{a.n * b.n}; }
  friend bool operator==(Num a, Num b) { return a.n == b.n; }
};

namespace geo {
struct Vec { int x, y; };
}

namespace app {
geo::Vec operator+(geo::Vec a, geo::Vec b) { return geo::Vec{a.x + b.x, a.y + b.y}; }

struct Pair {
  Num a;
  geo::Vec v;
  Pair operator*(const Pair& o) const { return Pair{a * o.a, v}; }
  Pair operator+(const Pair& o) const { return Pair{a, v + o.v}; }
  bool operator==(const Pair& o) const { return a == o.a && v.x == o.v.x; }
  int scaled(Num k) const;
  int with_lambda(Num k) const {
    auto f = [&](Num m) { return (a * m * k).n; };
    return f(Num{2});
  }
};

int Pair::scaled(Num k) const { return (a * k).n + (v + v).x; }

struct Derived : Pair {
  int both(const Derived& o) const { return (a * o.a).n * 100 + (v + o.v).y; }
};
}  // namespace app

template <class T>
struct Box {
  T v;
  Box operator*(const Box& o) const { return Box{v * o.v}; }
  bool operator==(const Box& o) const { return v == o.v; }
};

int main() {
  app::Pair p{{6}, {1, 2}}, q{{7}, {10, 20}};
  app::Pair m = p * q, s = p + q;
  printf("%d %d %d %d %d\n", m.a.n, s.v.x, s.v.y, p == q, p == p);
  printf("%d %d\n", p.scaled(Num{3}), p.with_lambda(Num{5}));
  app::Derived d1, d2;
  d1.a = Num{4};
  d1.v = geo::Vec{1, 2};
  d2.a = Num{9};
  d2.v = geo::Vec{3, 4};
  printf("%d\n", d1.both(d2));
  Box<Num> b = Box<Num>{{3}} * Box<Num>{{11}};
  printf("%d %d\n", b.v.n, b == Box<Num>{{33}});
  return 0;
}
