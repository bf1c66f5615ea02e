// Function templates declared in a namespace and defined, explicitly
// instantiated and explicitly specialized with namespace-qualified names,
// from the global namespace and from an enclosing namespace.
#include <stdio.h>
namespace calc {
template <class T> T twice(T x);
template <class T> T add(T a, T b);
namespace inner {
template <class T> T neg(T x);
}
template <class T> T inner::neg(T x) { return -x; }
}
template <class T> T calc::twice(T x) { return x + x; }
template <class T> T calc::add(T a, T b) { return a + b + (T)calc::inner::neg(0); }
template int calc::twice<int>(int);
template double calc::add(double, double);
template <> long calc::twice<long>(long x) { return x * 100; }

int main() {
  printf("%d %ld %.2f %d %d\n", calc::twice(21), calc::twice(3L), calc::add(1.25, 2.5), calc::inner::neg(5),
         calc::add<short>(2, 3));
  return 0;
}
