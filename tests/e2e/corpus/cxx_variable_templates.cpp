// Variable templates: instances named by type and by value, explicit
// specializations, an instance whose initializer names other instances
// (a recursion ended by a specialization), instances in constant
// expressions (array bounds, static_assert, template arguments), a
// namespace's template, a mutable instance written through its name and
// its address, one read in a function template, a "{}" and a "()"
// initializer, and an auto-typed one.
#include <stdio.h>

template <class T> constexpr T pi = T(3.1415926535897932385L);
template <class T> T counter = T(10);
template <> int counter<char> = 77;

template <int N> constexpr long fact = N * fact<N - 1>;
template <> constexpr long fact<0> = 1;

template <class T> constexpr int size_of = sizeof(T);
template <class T, int Scale = 3> constexpr T scaled = T(Scale) * T(2);

namespace geo {
template <class T> T origin = T(-1);
template <class T> const T unit{1};
}  // namespace geo

template <class T> constexpr auto twice_size = 2 * sizeof(T);
template <class T> T direct(5);

template <int N> struct Holder {
  static const int value = N;
};

template <class T> T area(T r) { return pi<T> * r * r; }

static_assert(fact<5> == 120, "fact");
static_assert(size_of<double> == 8, "size");
char bytes[size_of<int> + fact<3>];

int main() {
  printf("%.5f %.5f\n", pi<double>, (double)pi<float>);
  printf("%d %d\n", (int)pi<int>, (int)pi<long>);
  printf("fact %ld %ld %ld\n", fact<0>, fact<6>, fact<10>);
  printf("bytes %d\n", (int)sizeof bytes);
  printf("holder %d\n", Holder<fact<4>>::value);
  printf("scaled %d %d %.1f\n", scaled<int>, scaled<int, 5>, scaled<double, 7>);
  counter<int> += 5;
  int* p = &counter<int>;
  *p *= 2;
  counter<long> = 3;
  printf("counter %d %ld %d %.1f\n", counter<int>, counter<long>, counter<char>, (double)counter<float>);
  printf("same %d\n", &counter<int> == p);
  geo::origin<int> -= 4;
  printf("geo %d %.1f %d\n", geo::origin<int>, geo::origin<double>, geo::unit<int>);
  printf("area %.3f %.3f\n", area(2.0), (double)area(1.5f));
  printf("auto %d %d\n", (int)twice_size<short>, (int)twice_size<double>);
  printf("direct %d %.1f\n", direct<int>, direct<double>);
  return 0;
}
