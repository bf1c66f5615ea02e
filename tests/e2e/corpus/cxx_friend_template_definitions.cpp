// Friend function templates defined in their class: the stream-insertion
// idiom, a friend reaching private members, one declared before the class,
// and a friend defined in a class template instance (found through its
// argument's class).
#include <stdio.h>
struct Sink {
  int items;
};
Sink& operator<<(Sink& s, int v) {
  printf("%d;", v);
  s.items++;
  return s;
}
Sink& operator<<(Sink& s, const char* t) {
  printf("%s;", t);
  s.items++;
  return s;
}

template <class U> U twice(const U& u);

class Point {
  int x, y;
 public:
  Point(int a, int b) : x(a), y(b) {}
  template <class S> friend S& operator<<(S& s, const Point& p) { return s << "P" << p.x << p.y; }
  template <class U> friend U scaled(const Point& p, U k) { return U(p.x + p.y) * k; }
  template <class U> friend U twice(const U& u) { return u + u; }
};

struct Counter {
  int n = 0;
  Counter& operator<<(int v) { n += v; return *this; }
  Counter& operator<<(const char*) { n += 100; return *this; }
};

namespace geo {
template <class T> class Vec {
  T a, b;
 public:
  Vec(T x, T y) : a(x), b(y) {}
  template <class U> friend U dot(const Vec<U>& l, const Vec<U>& r) { return l.a * r.a + l.b * r.b; }
};
}

int main() {
  Sink s{0};
  Point p(3, 4);
  s << p << 5;
  printf("\nitems %d\n", s.items);
  Counter c;
  c << p;  // the same template, another stream type
  printf("counter %d\n", c.n);
  printf("scaled %d %.2f\n", scaled(p, 2), scaled(p, 0.5));
  printf("twice %d %.1f\n", twice(21), twice(1.25));
  geo::Vec<long> v(2, 3), w(5, 7);
  printf("dot %ld\n", dot(v, w));
  return 0;
}
