// virtual calls through pointers and references, overriders along a chain
// of bases, calls made in constructors and destructors, qualified calls,
// copies and assignments that keep the object's own class
#include <stdio.h>
struct Shape {
  int id;
  Shape(int i) : id(i) { printf("Shape(%d) %s\n", id, name()); }
  virtual ~Shape() { printf("~Shape(%d) %s\n", id, name()); }
  virtual const char *name() const { return "shape"; }
  virtual int area() const { return 0; }
  virtual int scaled(int k, int add) const { return area() * k + add; }
  int twice() const { return 2 * area(); }
};
struct Rect : Shape {
  int w, h;
  Rect(int i, int a, int b) : Shape(i), w(a), h(b) { printf("Rect %s\n", name()); }
  ~Rect() { printf("~Rect %s\n", name()); }
  const char *name() const { return "rect"; }
  int area() const { return w * h; }
};
struct Square : Rect {
  Square(int i, int s) : Rect(i, s, s) {}
  const char *name() const { return "square"; }
  const char *base_name() const { return Shape::name(); }
  int rect_area() const { return Rect::area(); }
};
struct Circle : Shape {
  int r;
  Circle(int i, int rr) : Shape(i), r(rr) {}
  int area() const { return 3 * r * r; }
  int scaled(int k, int add) const { return Shape::scaled(k, add) + 1000; }
};
int total(Shape **all, int n) {
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += all[i]->area();
  return sum;
}
int by_reference(const Shape &s) { return s.scaled(2, 5); }
struct Counter {
  int calls;
  Counter() : calls(0) {}
  virtual void hit(int n) { calls += n; }
};
struct LoudCounter : Counter {
  void hit(int n) { printf("hit %d\n", n); Counter::hit(n * 10); }
};
Shape *pick(Shape **all, int i) {
  printf("pick %d\n", i);
  return all[i];
}
int main() {
  Rect r(1, 2, 3);
  Square s(2, 4);
  Circle c(3, 2);
  Shape *all[3] = {&r, &s, &c};
  printf("total %d\n", total(all, 3));
  for (int i = 0; i < 3; ++i)
    printf("%s area %d twice %d scaled %d ref %d\n", all[i]->name(), all[i]->area(), all[i]->twice(),
           all[i]->scaled(3, 1), by_reference(*all[i]));
  // The object expression is evaluated once.
  printf("picked %s\n", pick(all, 1)->name());
  printf("qualified %s %d\n", s.base_name(), s.rect_area());
  Rect &rr = s;
  printf("via Rect& %s %d\n", rr.name(), rr.area());
  // A copy of the base part is an object of the base class.
  Shape copy(r);
  printf("copy %s %d\n", copy.name(), copy.area());
  Shape assigned(9);
  assigned = c;
  Shape *ap = &assigned;
  printf("assigned %s %d id %d\n", ap->name(), ap->area(), ap->id);
  LoudCounter lc;
  Counter *cp = &lc;
  cp->hit(1);
  cp->hit(2);
  printf("calls %d\n", lc.calls);
  return all[2]->area() == 12 ? 0 : 1;
}
