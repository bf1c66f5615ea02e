// CXX_LIBRARY
// The library's tr1::bind (<tr1/functional>): its call operators' result
// types expand the bound arguments' pack with the call's own. Placeholders
// in any order, bound values, nested binds, a function object and member
// functions (tr1::_Mem_fn's partial specializations).
#include <tr1/functional>
#include <stdio.h>

static int add(int a, int b) { return a * 10 + b; }
static long mix(long a, int b, char c) { return a * 1000 + b * 10 + c; }

struct Scale {
  typedef int result_type;
  int by;
  int operator()(int x) const { return x * by; }
  int plus(int x) { return x + by; }
  int times(int x, int y) const { return x * y * by; }
};

int main() {
  using namespace std::tr1::placeholders;
  int three = 3, four = 4, five = 5;
  long seven = 7;
  char c = 2;
  printf("%d\n", std::tr1::bind(add, _1, 7)(three));
  printf("%d %d\n", std::tr1::bind(add, _2, _1)(three, four), std::tr1::bind(add, _1, _2)(three, four));
  printf("%d\n", std::tr1::bind(add, std::tr1::bind(add, _1, 1), 2)(three));
  printf("%ld\n", std::tr1::bind(mix, _3, _1, _2)(five, c, seven));
  printf("%ld\n", std::tr1::bind(mix, 9L, 8, _1)(c));
  Scale s = {6};
  printf("%d\n", std::tr1::bind(s, _1)(four));
  printf("%d\n", std::tr1::bind(add, std::tr1::bind(s, _2), _1)(three, five));
  printf("%d %d\n", std::tr1::bind(&Scale::plus, s, _1)(four), std::tr1::bind(&Scale::times, &s, _2, _1)(three, five));
  printf("%d\n", std::tr1::mem_fn(&Scale::times)(s, four, five));
  return 0;
}
