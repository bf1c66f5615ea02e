// Inheriting constructors: "using Base::Base;" gives the derived class a
// constructor for each base constructor and each number of parameters it
// accepts (default arguments), the derived class's own constructor of the
// same parameters wins, members of the derived class get their default
// initialization, and copy constructors are not inherited.
#include <stdio.h>

struct Tracker {
  static int made;
  int id;
  Tracker() : id(++made) {}
};
int Tracker::made = 0;

struct Base {
  int a, b;
  Base() : a(-1), b(-1) {}
  Base(int x, int y = 7) : a(x), b(y) {}
  explicit Base(const char* s) : a(s[0]), b(0) {}
  Base(const Base& o) : a(o.a + 100), b(o.b) {}
};

struct Derived : Base {
  using Base::Base;
  int extra = 42;
  Tracker t;
  Derived(const char* s) : Base(s[0] + 1, 0) {}
};

struct Plain : Base {
  using Base::Base;
};

int main() {
  Derived d1(3);
  printf("d1 %d %d %d %d\n", d1.a, d1.b, d1.extra, d1.t.id);
  Derived d2(3, 4);
  printf("d2 %d %d %d %d\n", d2.a, d2.b, d2.extra, d2.t.id);
  Derived d3("z");
  printf("d3 %d %d\n", d3.a, d3.b);
  Plain p(5, 6);
  Plain q(p);
  printf("p %d %d q %d %d\n", p.a, p.b, q.a, q.b);
  return 0;
}
