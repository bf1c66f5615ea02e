// Function templates: a non-type parameter deduced from an array bound,
// default function arguments, constexpr templates in a constant bound, a
// static local per instance, explicit instantiation and specialization,
// and a recursion ended by a specialization.
#include <stdio.h>
template <class T, int N> int len(T (&)[N]) { return N; }
template <class T> T add(T a, int b = 2) { return a + b; }
template <class T> constexpr T sq(T a) { return a * a; }
template <class T> int counter(T) { static int n; return ++n; }
template <class T> T id(T v) { return v; }
template int id<int>(int);
template <class T> T twice(T v) { return v + v; }
template <> int twice<int>(int v) { return v * 100; }
template <unsigned N> unsigned fact() { return N * fact<N - 1>(); }
template <> unsigned fact<0>() { return 1; }
int main() {
  double d[7]; char c[3];
  int arr[sq(3)];
  printf("%d %d %d\n", len(d), len(c), (int)(sizeof arr / sizeof arr[0]));
  printf("%d %g\n", add(3), add(1.5, 1));
  printf("%d %d\n", sq(4), (int)sq(2L));
  counter(1); counter(2); counter(1.0);
  printf("%d %d\n", counter(3), counter(2.0));
  printf("%d %d %u\n", id(5), twice(2) + (int)twice(1.5), fact<5>());
  return 0;
}
