// C++14 constant evaluation of writes into objects: elements, members,
// through pointers and references (also a caller's local through a
// reference parameter), char arrays a string initialized, copies that
// stay apart from the object they were copied from, and constexpr
// constructors whose body does the work (loops, member calls, bases).
// Checked as static assertions, an array bound and a template argument;
// g++ -std=c++14 accepts the same unit.
// RUN: %korvoyorcf -Xc=cp --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck --allow-empty --implicit-check-not=error %s

constexpr int elements(int n) { int a[3] = {1, 2, 3}; a[1] = n; a[2] += a[1]; return a[0] + a[1] * 10 + a[2] * 100; }
static_assert(elements(4) == 741, "");
struct P { int x, y; };
constexpr int members(int n) { P p{1, 2}; p.y = n; p.x *= 3; return p.x * 10 + p.y; }
static_assert(members(7) == 37, "");
constexpr void set(int &r, int v) { r = v; }
constexpr int references(int n) { int k = 0; set(k, n); int &q = k; q += 1; return k; }
static_assert(references(5) == 6, "");
constexpr int pointers(int n) {
  int a[4] = {};
  int *p = a;
  *p = n;
  p[2] = n * 2;
  *(p + 3) = 9;
  ++p;
  *p = 1;
  return a[0] + a[1] * 10 + a[2] * 100 + a[3] * 1000;
}
static_assert(pointers(3) == 9613, "");
struct Q { P ps[2]; int n; };
constexpr int copies() { Q q{}; q.ps[1].x = 5; q.n = 2; Q c = q; q.ps[1].x = 7; return c.ps[1].x * 10 + q.ps[1].x + q.n * 100; }
static_assert(copies() == 257, "");
constexpr int by_value(Q q, Q *other) { other->n = 9; return q.n; }
constexpr int argument_copies() { Q q{}; q.n = 4; return by_value(q, &q) * 10 + q.n; }
static_assert(argument_copies() == 49, "");
constexpr int strings() { char b[4] = "abc"; b[1] = 'x'; return b[0] + b[1] + b[3]; }
static_assert(strings() == 'a' + 'x', "");
constexpr int sorted() {
  int a[5] = {5, 3, 4, 1, 2};
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (a[j] < a[i]) { int t = a[i]; a[i] = a[j]; a[j] = t; }
  return a[0] * 10000 + a[1] * 1000 + a[2] * 100 + a[3] * 10 + a[4];
}
static_assert(sorted() == 12345, "");

struct C { int m; constexpr C(int x) : m(0) { m = x * 2; } constexpr C() : m(1) { m += 5; } };
constexpr C c5(5);
static_assert(c5.m == 10 && C().m == 6, "");
struct Acc {
  int s[4];
  int n;
  constexpr Acc(int k) : s{}, n(0) { for (int i = 0; i < k; ++i) add(i * i); }
  constexpr void add(int v) { s[n++ % 4] += v; }
  constexpr int total() const { int t = 0; for (int v : s) t += v; return t; }
};
static_assert(Acc(6).total() == 55, "");
struct Base { int b; constexpr Base(int v) : b(v) { b *= 2; } };
struct Der : Base { int d; constexpr Der(int v) : Base(v), d(0) { d = v + 1; } };
static_assert(Der(3).d == 4 && Der(3).b == 6, "");

int bound[elements(1) / 100];
static_assert(sizeof(bound) == 4 * 4, "");
template <int N> struct V { static const int v = N; };
static_assert(V<members(1)>::v == 31, "");
