// User-defined operators: members and non-members, binary and unary,
// compound assignment, subscript, call, arrow, increments and comparisons,
// each printed so that a call resolved to the wrong function (or dropped)
// shows in the output.
#include <stdio.h>

// Applies overloaded operators to small values and prints what each call returned. Several
// overloads deliberately give results that differ from their siblings', so the printed number
// tells which one ran. The main object is changed as the program proceeds, by the subscript
// assignment and then both increments, so later lines depend on the order of earlier ones.
// Compound forms return the object itself, which lets them be chained.
struct V {
  int x, y;
  V operator-() const { V r = {-x, -y}; return r; }
  V &operator+=(const V &o) { x += o.x; y += o.y; return *this; }
  V &operator*=(int k) { x *= k; y *= k; return *this; }
  int &operator[](int i) {
    if (i) return y;
    return x;
  }
  // The added 100 marks the const overload: with y at 7, a[1] gives 7 and ca[1] gives 107.
  int operator[](int i) const { return 100 + (i ? y : x); }
  bool operator!() const { return x == 0 && y == 0; }
  V &operator++() { ++x; return *this; }
  // Postfix steps y where prefix steps x, so the two forms cannot be mistaken for each other: {2,
  // 7} is returned and {2, 8} remains.
  V operator++(int) { V old = *this; ++y; return old; }
  int operator()(int a, int b) const { return a * x + b * y; }
  int operator()() const { return x - y; }
};

V operator+(const V &a, const V &b) { V r = {a.x + b.x, a.y + b.y}; return r; }
V operator*(const V &a, int k) { V r = {a.x * k, a.y * k}; return r; }
// The extra 1 tells this operand order from the other: 3 * {1, 2} is {4, 7}, while {1, 2} * 3 is
// {3, 6}.
V operator*(int k, const V &a) { V r = {a.x * k + 1, a.y * k + 1}; return r; }
bool operator==(const V &a, const V &b) { return a.x == b.x && a.y == b.y; }
bool operator<(const V &a, const V &b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
int operator,(const V &a, int b) { return a.x * 1000 + b; }

// Overloads that differ by the object's constness and by the parameter.
struct Counter {
  int n;
  int operator<<(int k) { n += k; return 1; }
  int operator<<(double) { n += 1000; return 2; }
  int operator<<(int) const { return 3; }
};

struct Holder {
  V v;
  V *operator->() { return &v; }
};
struct Outer {
  Holder h;
  // Returning a class rather than a pointer makes the compiler apply that class's own arrow next,
  // so o->x passes through Holder to reach V::x.
  Holder &operator->() { return h; }
};

enum Color { red, green, blue };
// Wraps from blue to red. Inside, c + 1 is built-in arithmetic, because an int does not convert to
// Color for the overload below.
Color operator++(Color &c) { c = c == blue ? red : Color(c + 1); return c; }
int operator+(Color a, Color b) { return 10 * a + b + 1000; }

namespace geo {
struct P { int v; };
P operator-(P a, P b) { P r = {a.v - b.v}; return r; }
}

static void show(const char *what, const V &v) { printf("%s %d %d\n", what, v.x, v.y); }

int main() {
  V a = {1, 2}, b = {10, 20};
  show("a+b", a + b);
  show("a*3", a * 3);
  show("3*a", 3 * a);
  show("-a", -a);
  show("a+b+a", a + b + a);
  V c = a;
  c += b;
  show("c+=b", c);
  (c *= 2) += a;
  show("c*=2+=a", c);
  printf("eq %d %d\n", a == a, a == b);
  printf("lt %d %d\n", a < b, b < a);
  printf("not %d\n", !a);
  V z = {0, 0};
  printf("notz %d\n", !z);
  a[1] = 7;
  const V ca = a;
  printf("sub %d %d %d\n", a[0], a[1], ca[1]);
  show("pre", ++a);
  V old = a++;
  show("post-old", old);
  show("post-new", a);
  printf("call %d %d\n", a(2, 3), ca());
  // The overloaded comma uses its left operand: with a.x at 2 the result is 2005, where the
  // built-in comma would give 5.
  printf("comma %d\n", (a, 5));
  Counter k = {0};
  const Counter ck = {0};
  printf("shift %d %d %d n=%d\n", k << 1, k << 2.0, ck << 1, k.n);
  Outer o;
  o.h.v.x = 5;
  o.h.v.y = 6;
  printf("arrow %d %d\n", o->x, o.h->y);
  Color col = blue;
  ++col;
  printf("enum %d %d %d\n", col, green + blue, red < blue);
  geo::P p = {9}, q = {4};
  printf("adl %d\n", (p - q).v);
  return 0;
}
