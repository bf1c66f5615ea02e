// operators: overloaded operators on enums inside class scope, friend
// operators found only by ADL (hidden friends), operator templates with
// deduced enum arguments, comparison via conversion to a common type,
// increments of enums, unary minus on a class with conversion
#include <stdio.h>
struct Time {
  enum Unit { Sec = 1, Min = 60, Hour = 3600 };
  long s;
  friend Time operator+(Time a, Time b) { return Time{a.s + b.s}; }
  friend Time operator*(long k, Unit u) { return Time{k * long(u)}; }
  friend bool operator<(Time a, Time b) { return a.s < b.s; }
};
template <class E> E next_value(E e) { return E(e + 1); }
enum Day { Mon, Tue, Wed, Thu, Fri, Sat, Sun };
Day& operator++(Day& d) { d = d == Sun ? Mon : Day(d + 1); return d; }
Day operator++(Day& d, int) { Day old = d; ++d; return old; }
struct Temp { double c; operator double() const { return c; } };
int main() {
  Time t = 2L * Time::Hour + 30L * Time::Min;
  Time u = t + Time{5};
  printf("%ld %ld %d\n", t.s, u.s, (int)(t < u));
  Day d = Sat;
  Day before = d++;
  ++d;
  printf("%d %d %d\n", (int)before, (int)d, (int)next_value(Wed));
  Temp a{21.5}, b{-3.25};
  double diff = a - b;
  double neg = -a;
  bool warmer = a > b;
  printf("%g %g %d %g\n", diff, neg, (int)warmer, a * 2);
  return 0;
}
