// std::initializer_list objects of elements known only at run time: the
// hidden array is filled where the list is evaluated (each loop iteration
// afresh), at namespace scope by the dynamic initialization, and for
// declarations, constructor arguments and call arguments alike.
#include <initializer_list>
#include <stdio.h>
struct Bag { int n, s; Bag(std::initializer_list<int> l) : n((int)l.size()), s(0) { for (int x : l) s += x; } };
static int sum(std::initializer_list<int> l) { int t = 0; for (int x : l) t = t * 10 + x; return t; }
static int seven() { return 7; }
int g1 = seven();
std::initializer_list<int> gl = {g1, 2, g1 + 1};
int main(int argc, char**) {
  int a = argc, b = argc * 2;
  auto l = {a, b, 3};
  std::initializer_list<double> d{a * 0.5, 1.0};
  Bag bag{a, b, b};
  Bag lit = {1, a};
  int t = 0;
  for (int i = 0; i < 4; ++i) {
    std::initializer_list<int> each = {i, i + a};
    t += sum(each) + sum({i, b});
  }
  printf("%d %g %u | %d %d | %d %d | %d | %d %d\n", sum(l), *d.begin(), (unsigned)d.size(), bag.n, bag.s, lit.n, lit.s, t, sum(gl), (int)gl.size());
  return 0;
}
