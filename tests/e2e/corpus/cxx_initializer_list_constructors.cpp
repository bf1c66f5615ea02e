// List-initialization prefers a constructor taking std::initializer_list
// (by value or by const reference, with defaulted parameters after it);
// an empty list still takes the default constructor; parentheses take the
// other constructors. Braced lists are arguments of calls: a
// std::initializer_list parameter, one bound by reference, an aggregate,
// a scalar, and the argument of a member function and a temporary.
#include <initializer_list>
#include <stdio.h>

struct Bag {
  int count, first;
  Bag() : count(-100), first(0) {}
  Bag(std::initializer_list<int> l) : count((int)l.size()), first(l.size() ? *l.begin() : -1) {}
  Bag(int a, int b) : count(-a), first(-b) {}
  int add(std::initializer_list<char> more) { return count + (int)more.size(); }
};

struct Sum {
  long total;
  explicit Sum(const std::initializer_list<long>& l, long start = 1000) : total(start) {
    for (long x : l) total += x;
  }
  Sum(int a, int b) : total(a * 100 + b) {}
};

struct Point { int x, y; };

static int weigh(std::initializer_list<int> l) {
  int t = 0;
  for (int x : l) t = t * 10 + x;
  return t;
}
static int weigh(int single) { return -single; }
static long length(const std::initializer_list<double>& l) { return (long)l.size(); }
static int flatten(Point p) { return p.x * 100 + p.y; }
static double scalar(double d) { return d * 2; }

int main() {
  Bag listed{1, 2};
  Bag paren(1, 2);
  Bag copied = {5, 6, 7};
  Bag empty{};
  Bag one{9};
  Bag nested({8});
  printf("%d %d | %d %d | %d %d | %d | %d %d | %d %d\n", listed.count, listed.first, paren.count, paren.first,
         copied.count, copied.first, empty.count, one.count, one.first, nested.count, nested.first);
  Sum s{3, 4};
  Sum p(3, 4);
  printf("%ld %ld\n", s.total, p.total);
  printf("%d %d %ld %d %g\n", weigh({1, 2, 3}), weigh(4), length({1.5, 2.5, 3.5, 4.5}), flatten({3, 4}),
         scalar({2.25}));
  printf("%d %d\n", listed.add({'a', 'b', 'c'}), Bag({5, 6}).count);
  return 0;
}
