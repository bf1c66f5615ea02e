// CXX_LIBRARY
// Owning pointers to a polymorphic base kept in a std::vector: push_back
// and emplace_back of std::unique_ptr (the vector grows by moving them),
// calls through the base, and release of every object when the vector
// goes.
#include <cstdio>
#include <memory>
#include <vector>
static int alive;
struct Shape {
  Shape() { ++alive; }
  virtual ~Shape() { --alive; }
  virtual int area() const = 0;
};
struct Sq : Shape {
  int s;
  explicit Sq(int v) : s(v) {}
  int area() const override { return s * s; }
};
struct Rect : Shape {
  int w, h;
  Rect(int a, int b) : w(a), h(b) {}
  int area() const override { return w * h; }
};
int main() {
  {
    std::vector<std::unique_ptr<Shape>> shapes;
    for (int i = 1; i <= 5; ++i) shapes.push_back(std::unique_ptr<Shape>(new Sq(i)));
    shapes.emplace_back(new Rect(2, 7));
    int total = 0;
    for (const auto& s : shapes) total += s->area();
    std::printf("%u shapes, area %d, alive %d\n", (unsigned)shapes.size(), total, alive);
  }
  std::printf("alive after %d\n", alive);
  return 0;
}
