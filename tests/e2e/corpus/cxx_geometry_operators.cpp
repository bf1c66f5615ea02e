// Points and polygons: member and free operators, an explicit conversion to
// bool, initializer lists, range-for over a class with begin/end, lambdas
// capturing by reference and by value, static members, and constexpr
// functions taking block-scope constexpr objects by reference.
#include <stdio.h>
#include <initializer_list>
namespace geo {
struct Vec2 {
  double x, y;
  constexpr Vec2(double a = 0, double b = 0) : x(a), y(b) {}
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator*=(double k) { x *= k; y *= k; return *this; }
  Vec2 operator-() const { return Vec2(-x, -y); }
  explicit operator bool() const { return x != 0 || y != 0; }
  // An index other than 0 selects y; there is no range check.
  double& operator[](int i) { return i == 0 ? x : y; }
  double operator[](int i) const { return i == 0 ? x : y; }
};
// The left operand is taken by value, so the compound operator changes a copy and the caller's
// object stays as it was.
inline Vec2 operator+(Vec2 a, const Vec2& b) { return a += b; }
inline Vec2 operator*(Vec2 a, double k) { return a *= k; }
inline Vec2 operator*(double k, Vec2 a) { return a *= k; }
inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }
constexpr double dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }

class Polygon {
 public:
  Polygon(std::initializer_list<Vec2> pts) : n_(0) {
    // Points beyond kMax are dropped silently, which keeps n_ within the array.
    for (const Vec2& p : pts) if (n_ < kMax) pts_[n_++] = p;
  }
  int size() const { return n_; }
  const Vec2* begin() const { return pts_; }
  const Vec2* end() const { return pts_ + n_; }
  Vec2* begin() { return pts_; }
  Vec2* end() { return pts_ + n_; }
  // Twice the signed area by the shoelace sum: positive for counterclockwise points, negative for
  // clockwise. The modulo joins the last point to the first, and an empty polygon returns 0
  // without reaching it. The 2 by 2 square gives 0 + 4 + 4 + 0 = 8.
  double area2() const {
    double s = 0;
    for (int i = 0; i < n_; ++i) {
      const Vec2& a = pts_[i];
      const Vec2& b = pts_[(i + 1) % n_];
      s += a.x * b.y - a.y * b.x;
    }
    return s;
  }
  static int created;
 private:
  static const int kMax = 8;
  Vec2 pts_[kMax];
  int n_;
};
int Polygon::created = 0;
}  // namespace geo

template <class F> void each_point(geo::Polygon& p, F f) {
  // The reference matters: p is not const, so the loop uses the mutable begin and end, and f can
  // edit the stored points.
  for (auto& v : p) f(v);
}

int main() {
  using namespace geo;
  Polygon sq{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  printf("n=%d area2=%g\n", sq.size(), sq.area2());
  Vec2 shift(1.5, -0.5);
  double total = 0;
  int count = 0;
  // Captures by reference so the totals outlive the calls. The shifted points add 1, 3, 5 and 3,
  // so total is 12, while area2 stays 8 because moving a polygon does not change its area.
  each_point(sq, [&](Vec2& v) { v += shift; total += v.x + v.y; ++count; });
  printf("total=%g count=%d area2=%g\n", total, count, sq.area2());
  double k = 2;
  each_point(sq, [k](Vec2& v) { v = k * v; });
  for (const auto& v : sq) printf("(%g,%g) ", v[0], v[1]);
  printf("\n");
  Vec2 z;
  // A condition may use the explicit conversion to bool without a cast.
  printf("z %s, -shift=(%g,%g), eq %d ne %d\n", z ? "nonzero" : "zero", (-shift).x, (-shift).y,
         shift == Vec2(1.5, -0.5), shift != z);
  constexpr Vec2 a(3, 4), b(1, 2);
  static_assert(dot(a, b) == 11, "dot");
  // (3,4) + (0.5,1) is (3.5,5); the next line raises y to 6, so the dot product is 12.25 + 36 =
  // 48.25.
  Vec2 c = a + b * 0.5;
  c[1] += 1;
  printf("c=(%g,%g) dot=%g\n", c.x, c.y, dot(c, c));
  return 0;
}
