// templates with operators and conversions, overloaded operators found by
// ADL in namespaces, conversion operator templates, operator overloading
// with enums in switch, user literal-like helpers, chained comparisons
#include <stdio.h>
namespace geo {
struct V2 { int x, y; };
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator*(int k, V2 a) { return {k * a.x, k * a.y}; }
bool operator<(V2 a, V2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
int dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
}
// The + on T is looked up again at instantiation through the argument's namespace, which is how
// geo's operator is found from outside it.
template <class T> T sum3(T a, T b, T c) { return a + b + c; }
// Returns a reference to one of its arguments, so the result must not outlive them. When neither
// is less, a is returned.
template <class T> const T& maxv(const T& a, const T& b) { return a < b ? b : a; }
struct Any {
  long v;
  template <class T> operator T() const { return static_cast<T>(v * 2); }
};
enum Op { Add, Sub, Mul };
Op operator~(Op o) { return o == Add ? Sub : Add; }
int apply(Op o, int a, int b) {
  // The overloaded ~ runs first and yields only Add or Sub, so default is not reached. Add becomes
  // Sub, giving 5 - 3 = 2; Sub and Mul both become Add, giving 8.
  switch (~o) {
    case Add: return a + b;
    case Sub: return a - b;
    default: return a * b;
  }
}
template <class T, int N> struct Arr {
  T d[N];
  T& operator[](int i) { return d[i]; }
  template <class U> Arr<U, N> cast() const { Arr<U, N> r; for (int i = 0; i < N; i++) r.d[i] = U(d[i]); return r; }
  friend T total(const Arr& a) { T s{}; for (int i = 0; i < N; i++) s += a.d[i]; return s; }
};
int main() {
  geo::V2 a{1, 2}, b{3, 4};
  geo::V2 c = sum3(a, b, 2 * a);
  geo::V2 m = maxv(a, b);
  printf("%d %d %d %d %d\n", c.x, c.y, m.x, m.y, dot(a, b));
  Any any{21};
  int i = any;
  double d = any;
  char ch = any;
  printf("%d %g %d\n", i, d, (int)ch);
  printf("%d %d %d\n", apply(Add, 5, 3), apply(Sub, 5, 3), apply(Mul, 5, 3));
  Arr<double, 3> ar{{1.5, 2.5, 3.25}};
  ar[1] = 4.0;
  // Each element is truncated separately: {1.5, 4, 3.25} becomes {1, 4, 3}, so the totals are 8.75
  // and 8.
  Arr<int, 3> ai = ar.cast<int>();
  printf("%g %d\n", total(ar), total(ai));
  return 0;
}
