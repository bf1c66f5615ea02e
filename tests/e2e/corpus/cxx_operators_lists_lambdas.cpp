// Small C++11 program: member and friend operators, an explicit operator
// bool, initializer-list constructors, range-for over a class, an array and
// a braced list, lambdas capturing by value and by reference.
#include <stdio.h>
#include <initializer_list>
// Exercises a two-component vector, a small fixed-capacity list and two lambdas, printing after
// each stage. Vector operators return new values except += and the subscript, which give access to
// the object itself. The list exposes plain pointers as begin and end, so a range-for by reference
// edits its storage directly.
struct Vec {
  int x, y;
  Vec(int a = 0, int b = 0) : x(a), y(b) {}
  Vec operator+(const Vec& o) const { return Vec(x + o.x, y + o.y); }
  Vec& operator+=(const Vec& o) { x += o.x; y += o.y; return *this; }
  Vec operator-() const { return Vec(-x, -y); }
  bool operator==(const Vec& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec& o) const { return !(*this == o); }
  int& operator[](int i) { return i ? y : x; }
  explicit operator bool() const { return x || y; }
  friend Vec operator*(int k, const Vec& v) { return Vec(k * v.x, k * v.y); }
};
struct List {
  int data[8];
  int n;
  // The initializer may hold at most 8 values, the size of data; n counts the used part and bounds
  // both end() and sum().
  List(std::initializer_list<int> il) : n(0) { for (int v : il) data[n++] = v; }
  int* begin() { return data; }
  int* end() { return data + n; }
  int sum() const { int s = 0; for (int i = 0; i < n; ++i) s += data[i]; return s; }
};
template <class F> int apply(F f, int v) { return f(v); }
int main() {
  Vec a{1, 2}, b(3, 4);
  Vec c = a + b;
  c += -a;
  Vec d = 2 * c;
  d[1] = 9;
  printf("%d %d %d %d %d\n", c.x, c.y, d.x, d.y, int(a != b));
  if (d) printf("nonzero\n");
  List l = {1, 2, 3, 4, 5};
  int total = 0;
  for (int& v : l) { v *= 2; total += v; }
  printf("%d %d\n", total, l.sum());
  int k = 3;
  auto add = [k](int v) { return v + k; };
  // Captured by reference, k is raised in main itself before the multiplication: 3 becomes 4 and
  // the call returns 20. The lambda above keeps its own copy of 3.
  auto mul = [&k](int v) { k++; return v * k; };
  printf("%d %d %d\n", apply(add, 4), apply(mul, 5), k);
  int arr[] = {5, 6, 7};
  for (auto v : arr) printf("%d ", v);
  printf("\n");
  for (auto v : {10, 20, 30}) printf("%d ", v);
  printf("\n");
  return 0;
}
