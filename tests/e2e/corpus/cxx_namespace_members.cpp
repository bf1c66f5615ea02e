// Namespace members declared in their namespace and defined outside it
// through qualified names: functions (overloads chosen by their parameters,
// names of the namespace seen in the parameters and the body), objects
// with initializers, nested namespaces, definitions from an enclosing
// namespace; beside them an unnamed namespace's own objects.
#include <stdio.h>

namespace geo {
struct Point {
  int x, y;
};
int scale = 3;
int area(Point a, Point b);
int area(int w, int h);
extern int calls;
extern const char* label;
namespace detail {
int twice(int v);
extern int offset;
}  // namespace detail
}  // namespace geo

namespace {
int calls = 100;  // not geo::calls
int twice(int v) { return v * 1000; }
}  // namespace

int geo::calls = 0;
const char* geo::label = "geo";
int geo::detail::offset = geo::scale + 1;

int geo::area(Point a, Point b) {
  ++calls;
  int w = b.x - a.x, h = b.y - a.y;
  return area(w, h) * scale;
}

int geo::area(int w, int h) {
  ++calls;
  return detail::twice(w * h) / 2;
}

namespace geo {
int detail::twice(int v) { return 2 * v + offset - offset; }
}  // namespace geo

int main() {
  geo::Point a = {1, 2}, b = {4, 6};
  printf("%s %d\n", geo::label, geo::area(a, b));
  printf("%d %d\n", geo::area(2, 5), geo::detail::offset);
  printf("calls %d, own %d %d\n", geo::calls, calls, twice(2));
  return geo::calls == 3 ? 0 : 1;
}
