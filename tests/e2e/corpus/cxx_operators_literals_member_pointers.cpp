// Small C++11 program: chained operator<<, prefix and postfix ++, call
// and arrow operators, constexpr operators on a scoped enumeration, a
// literal operator, delegating and initializer-list constructors, a
// conversion in arithmetic, trailing return types, lambdas capturing this
// and returning lambdas, pointers to data and function members.
#include <stdio.h>
#include <initializer_list>
// Sends results of small operator, constructor and member-pointer exercises through a chained
// output object. Each insertion returns the same object, and the argument type selects the printf
// format. One counter is shared by much of main: it is incremented directly, then through a
// pointer wrapper, and finally read through member pointers, so the printed values depend on that
// order.
struct Out {
  Out& operator<<(int v) { printf("%d", v); return *this; }
  Out& operator<<(const char* s) { printf("%s", s); return *this; }
  Out& operator<<(char c) { printf("%c", c); return *this; }
};
Out out;
struct Counter {
  int n = 0;
  Counter& operator++() { ++n; return *this; }
  Counter operator++(int) { Counter t = *this; ++n; return t; }
  int operator()(int a, int b) const { return a * 10 + b + n; }
  int operator()() const { return n; }
};
struct Ptr {
  // Not owned: the Counter must outlive this wrapper, and changes made through it are seen in the
  // original object.
  Counter* c;
  Counter* operator->() const { return c; }
  Counter& operator*() const { return *c; }
};
enum class Color : unsigned char { Red = 1, Green = 2, Blue = 4 };
constexpr Color operator|(Color a, Color b) { return Color(static_cast<unsigned char>(a) | static_cast<unsigned char>(b)); }
struct Meters { long double v; };
Meters operator"" _m(unsigned long long x) { return Meters{(long double)x}; }
struct Box {
  int w, h;
  Box() : Box(1, 1) {}
  Box(int s) : Box(s, s) {}
  Box(int a, int b) : w(a), h(b) {}
  // Stores the number of elements as w and -1 as h, which marks that the list constructor was
  // chosen.
  Box(std::initializer_list<int> il) : w(int(il.size())), h(-1) {}
  int area() const { return w * h; }
  bool operator<(const Box& o) const { return area() < o.area(); }
};
struct Frac {
  int num, den;
  operator double() const { return double(num) / den; }
};
template <class T> auto twice(T v) -> decltype(v + v) { return v + v; }
struct Acc {
  int total = 0;
  void run(std::initializer_list<int> vals) {
    auto f = [this](int v) { total += v; };
    for (int v : vals) f(v);
  }
};
int main() {
  out << 1 << ' ' << "two" << '\n';
  Counter c;
  ++c;
  Counter old = c++;
  out << old.n << ' ' << c.n << ' ' << c(3, 4) << ' ' << c() << '\n';
  Ptr p{&c};
  p->n += 5;
  (*p).n++;
  out << c.n << '\n';
  Color col = Color::Red | Color::Blue;
  out << int(col) << ' ' << int(sizeof(Color)) << '\n';
  Meters m = 42_m;
  out << int(m.v) << '\n';
  // Braces prefer the initializer-list constructor, so b4 gets w = 3 and h = -1. Parentheses with
  // two ints select the width and height constructor, giving b5 an area of 56.
  Box b1, b2(3), b3(2, 5), b4{7, 8, 9}, b5(7, 8);
  out << b1.area() << ' ' << b2.area() << ' ' << b3.area() << ' ' << b4.w << ' ' << b4.h << ' ' << b5.area() << ' ' << int(b3 < b2) << '\n';
  Frac f{3, 4};
  // Frac has no operator*, so it converts to double first: 0.75 * 2 is 1.5.
  double d = f * 2;
  out << int(d * 100) << ' ' << int(twice(21)) << ' ' << int(twice(1.5) * 2) << '\n';
  Acc acc;
  acc.run({1, 2, 3, 4});
  out << acc.total << '\n';
  int (Counter::*pm) = &Counter::n;
  // The pointer's type, const with no parameters, picks one of the two call operators.
  int (Counter::*pf)() const = &Counter::operator();
  out << c.*pm << ' ' << (c.*pf)() << ' ' << (p.c->*pm) << '\n';
  auto gen = [](int base) { return [base](int x) { return base + x; }; };
  out << gen(10)(5) << '\n';
  static_assert(sizeof(Box) == 8, "box");
  return 0;
}
