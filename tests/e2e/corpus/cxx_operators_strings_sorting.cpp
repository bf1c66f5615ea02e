// Small C++11 program: a string class with +, < and a conversion to a
// pointer, a class template array with const and non-const [], a sort
// template taking lambdas (one capturing by reference), range-for over
// arrays of structures, matrix operators, initializer_list arguments
// (empty too), an operator of a base reached through a virtual call.
#include <stdio.h>
#include <initializer_list>
// Builds strings, arrays and matrices held entirely in fixed-size members, so copying a value
// copies its contents and nothing is allocated by hand. The sort swaps such values through plain
// pointers and leaves the order to the caller's lambda. Strings stay null-terminated with at most
// 31 characters, and longer input is cut off; comparison and printing rely on that terminator.
struct Str {
  char buf[32];
  int len;
  Str(const char* s = "") : len(0) { while (s[len] && len < 31) { buf[len] = s[len]; ++len; } buf[len] = 0; }
  Str operator+(const Str& o) const { Str r(buf); for (int i = 0; i < o.len && r.len < 31; ++i) r.buf[r.len++] = o.buf[i]; r.buf[r.len] = 0; return r; }
  // The loop needs no length: it ends at the first difference or at a shared terminator, so equal
  // strings are not less and a prefix comes before the longer string.
  bool operator<(const Str& o) const { for (int i = 0;; ++i) { if (buf[i] != o.buf[i]) return buf[i] < o.buf[i]; if (!buf[i]) return false; } }
  operator const char*() const { return buf; }
  char operator[](int i) const { return buf[i]; }
};
template <class T, int N> struct Array {
  T items[N];
  int size() const { return N; }
  T& operator[](int i) { return items[i]; }
  const T& operator[](int i) const { return items[i]; }
  T* begin() { return items; }
  T* end() { return items + N; }
};
// After each outer pass, *i holds the least element of the range from i on. The order of equal
// elements is not preserved.
template <class T, class Less> void sort(T* b, T* e, Less less) {
  for (T* i = b; i != e; ++i)
    for (T* j = i + 1; j != e; ++j)
      if (less(*j, *i)) { T t = *i; *i = *j; *j = t; }
}
struct Pair { int a; double b; };
struct Matrix {
  int m[2][2];
  Matrix operator*(const Matrix& o) const {
    // Must start at zero because the products are added into it.
    Matrix r = {{{0, 0}, {0, 0}}};
    for (int i = 0; i < 2; ++i) for (int j = 0; j < 2; ++j) for (int k = 0; k < 2; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    return r;
  }
  bool operator==(const Matrix& o) const { for (int i = 0; i < 4; ++i) if (m[i / 2][i % 2] != o.m[i / 2][i % 2]) return false; return true; }
};
int sum(std::initializer_list<int> l) { int s = 0; for (auto v : l) s += v; return s; }
// The operator itself is not virtual, but it calls value() on both operands, so a Derived seen
// through a Base reference still adds 10.
struct Base { virtual int value() const { return 1; } virtual ~Base() {} int operator+(const Base& o) const { return value() + o.value(); } };
struct Derived : Base { int value() const override { return 10; } };
int main() {
  Str a("hello"), b(" world");
  Str c = a + b;
  printf("%s %d %c %d\n", (const char*)c, c.len, c[4], int(a < b));
  Array<Str, 3> words = {{Str("pear"), Str("apple"), Str("fig")}};
  sort(words.begin(), words.end(), [](const Str& x, const Str& y) { return x < y; });
  for (const auto& w : words) printf("%s ", (const char*)w);
  printf("\n");
  Array<int, 5> nums = {{5, 3, 9, 1, 7}};
  int bigger = 4;
  // Values above 4 go first, and ascending order applies within each group: 5 7 9 1 3.
  sort(nums.begin(), nums.end(), [&](int x, int y) { return (x > bigger) != (y > bigger) ? x > bigger : x < y; });
  for (int n : nums) printf("%d ", n);
  printf("\n");
  Pair ps[] = {{1, 2.5}, {2, 0.5}};
  for (auto& p : ps) p.b *= p.a;
  printf("%g %g\n", ps[0].b, ps[1].b);
  Matrix x = {{{1, 1}, {1, 0}}};
  Matrix y = x * x * x;
  printf("%d %d %d %d %d\n", y.m[0][0], y.m[0][1], y.m[1][0], y.m[1][1], int(y == x * x * x));
  printf("%d %d\n", sum({1, 2, 3}), sum({}));
  Derived d; Base base;
  const Base& rb = d;
  printf("%d %d\n", rb + base, d + d);
  int n = 0;
  // The lambda increments its own captured copy, which persists between calls: the third call
  // returns 3 while the outer n stays 0.
  auto counter = [n]() mutable { return ++n; };
  counter(); counter();
  printf("%d\n", counter());
  return 0;
}
