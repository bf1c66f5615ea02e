// A C++11 program of classes: an abstract base with a virtual destructor,
// final and override, range-for over an array of base pointers, a value
// class with member and friend operators (binary, unary, compound,
// comparison, subscript, call, both increments), an explicit conversion to
// bool beside an implicit one to long, and a class that logs its copy and
// move constructors, copy assignment and destructor (an rvalue cast moves).
#include <stdio.h>
static int log_n = 0;
struct Shape {
  virtual ~Shape() { log_n++; }
  virtual int area() const = 0;
  virtual const char* name() const { return "shape"; }
};
struct Rect : Shape {
  int w, h;
  Rect(int w_, int h_) : w(w_), h(h_) {}
  int area() const override { return w * h; }
  const char* name() const override { return "rect"; }
};
struct Square final : Rect {
  explicit Square(int s) : Rect(s, s) {}
  const char* name() const override { return "square"; }
};
struct Vec {
  int x, y;
  Vec() : x(0), y(0) {}
  Vec(int a, int b) : x(a), y(b) {}
  Vec operator+(const Vec& o) const { return Vec(x + o.x, y + o.y); }
  Vec& operator+=(const Vec& o) { x += o.x; y += o.y; return *this; }
  Vec operator-() const { return Vec(-x, -y); }
  bool operator==(const Vec& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec& o) const { return !(*this == o); }
  int& operator[](int i) { return i ? y : x; }
  int operator()(int k) const { return x * k + y; }
  Vec& operator++() { ++x; return *this; }
  Vec operator++(int) { Vec t = *this; ++y; return t; }
  explicit operator bool() const { return x || y; }
  operator long() const { return (long)x * 1000 + y; }
  friend Vec operator*(int k, const Vec& v) { return Vec(k * v.x, k * v.y); }
};
struct Counter {
  static int live;
  int id;
  Counter(int i) : id(i) { live++; printf("ctor %d\n", id); }
  Counter(const Counter& o) : id(o.id + 100) { live++; printf("copy %d\n", id); }
  Counter(Counter&& o) : id(o.id + 200) { o.id = -1; live++; printf("move %d\n", id); }
  ~Counter() { live--; printf("dtor %d\n", id); }
  Counter& operator=(const Counter& o) { id = o.id + 1000; printf("assign %d\n", id); return *this; }
};
int Counter::live = 0;
Counter make(int i) { return Counter(i); }
static int total(const Shape* const* v, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += v[i]->area();
  return s;
}
int main() {
  Shape* shapes[3] = { new Rect(2, 3), new Square(4), new Rect(1, 1) };
  for (Shape* s : shapes) printf("%s %d\n", s->name(), s->area());
  printf("total %d\n", total(shapes, 3));
  for (Shape* s : shapes) delete s;
  printf("deleted %d\n", log_n);
  Vec a(1, 2), b(3, 4);
  Vec c = a + b;
  c += Vec(10, 10);
  Vec d = -c;
  printf("%d %d %d %d\n", c.x, c.y, d.x, d.y);
  printf("%d %d\n", a == Vec(1, 2), a != b);
  c[1] = 99;
  printf("%d %d %d\n", c[0], c[1], c(3));
  Vec e = ++a; Vec f = a++;
  printf("%d %d %d %d %d %d\n", a.x, a.y, e.x, e.y, f.x, f.y);
  Vec z;
  if (z) printf("z true\n"); else printf("z false\n");
  if (a) printf("a true\n");
  long l = b;
  printf("%ld\n", l);
  Vec g = 3 * b;
  printf("%d %d\n", g.x, g.y);
  {
    Counter c1(1);
    Counter c2 = c1;
    Counter c3 = make(3);
    c2 = c3;
    Counter c4(static_cast<Counter&&>(c1));
    printf("live %d ids %d %d %d %d\n", Counter::live, c1.id, c2.id, c3.id, c4.id);
  }
  printf("live %d\n", Counter::live);
  return 0;
}
