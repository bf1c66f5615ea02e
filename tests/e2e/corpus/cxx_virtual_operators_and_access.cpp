// classes: virtual functions with overloaded operators, covariant
// conversions, operator= in hierarchies, static/dynamic dispatch through
// references, pure virtual with definition, final/override, protected
// access through derived, using-declarations changing access
#include <stdio.h>
// Checks dispatch through base references and pointers: objects are changed through Shape&, then
// areas are compared, summed and folded into printed numbers. The non-virtual operator< still
// dispatches, because it calls the virtual area() on both sides.
struct Shape {
  virtual ~Shape() {}
  virtual int area() const = 0;
  virtual Shape& operator+=(int k) { scale += k; return *this; }
  bool operator<(const Shape& o) const { return area() < o.area(); }
  int scale = 1;
 protected:
  int secret() const { return 77; }
};
// Pure virtual, yet it needs this body because Sq::base_area calls it by qualified name, which
// bypasses Sq's override.
int Shape::area() const { return -1; }
struct Sq final : Shape {
  int s;
  explicit Sq(int x) : s(x) {}
  int area() const override { return s * s * scale; }
  Sq& operator+=(int k) override { s += k; return *this; }
  int base_area() const { return Shape::area(); }
  using Shape::secret;
};
struct Rect : Shape {
  int w, h;
  Rect(int a, int b) : w(a), h(b) {}
  int area() const override { return w * h * scale; }
  // The + 100 shows that this operator ran. scale is not copied, so the target keeps its own.
  Rect& operator=(const Rect& o) { w = o.w + 100; h = o.h; return *this; }
};
struct Tall : Rect {
  Tall(int h) : Rect(1, h) {}
  int area() const override { return Rect::area() + 1; }
};
int total(const Shape& a, const Shape& b) { return a.area() + b.area(); }
int main() {
  Sq q(3);
  Rect r(2, 5);
  Tall t(4);
  Shape& sr = r;
  // Rect has no override, so scale becomes 3 and r's area 30.
  sr += 2;
  Shape& sq = q;
  // Reaches Sq's override: s becomes 4, scale stays 1, area 16.
  sq += 1;
  printf("%d %d %d %d\n", q.area(), r.area(), t.area(), q.base_area());
  printf("%d %d %d\n", (int)(q < r), total(q, t), q.secret());
  Rect r2(9, 9);
  r2 = t;
  Shape* arr[3] = {&q, &r, &t};
  int s = 0;
  // 16, then 16*7+30 = 142, then 142*7+5 = 999, so order matters.
  for (Shape* p : arr) s = s * 7 + p->area();
  printf("%d %d %d %d\n", r2.w, r2.h, r2.area(), s);
  return 0;
}
