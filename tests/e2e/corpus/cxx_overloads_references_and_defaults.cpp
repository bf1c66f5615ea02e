// overloading: nullptr, 0 and pointers, default arguments, ellipsis,
// forwarding references, conversion to references, const/volatile
// references, function templates with explicit arguments and partial
// ordering, array and function arguments
#include <stdio.h>
#include <stdarg.h>
// Identifies the chosen overload by its return value, or computes a result from the arguments
// where defaults, variadic arguments or conversions matter. main sets up lvalues, const and
// volatile objects, arrays and a class with reference conversions, then passes them to the sets.
int f(int*) { return 1; }
int f(long) { return 2; }
int f(decltype(nullptr)) { return 3; }
int g(int a, int b = 10, int c = 100) { return a + b + c; }
// The caller must pass at least n further ints, since n alone bounds the reads; v(0) reads none
// and returns 0.
int v(int n, ...) {
  va_list ap; va_start(ap, n);
  int s = 0;
  for (int i = 0; i < n; i++) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
int v(int n, int m) { return -(n + m); }
template <class T> int fw(T&&) { return 10; }
int fw(const int&) { return 11; }
template <class T> int kind(T&) { return 20; }
template <class T> int kind(const T&) { return 21; }
template <class T> int kind(T*) { return 22; }
struct Holder {
  int val;
  operator int&() { return val; }
  operator const int&() const { return val; }
};
int touch(int& r) { r += 1; return r; }
int look(const int& r) { return r * 100; }
int arr_len(int (&)[3]) { return 3; }
int arr_len(int (&)[4]) { return 4; }
int callf(int (*p)(int, int, int)) { return p(1, 2, 3); }
template <class T, class U> int two(T, U) { return 30; }
template <class T> int two(T, T) { return 31; }
int cvref(volatile int&) { return 40; }
int cvref(const volatile int&) { return 41; }
int main() {
  int i = 0;
  printf("%d %d %d %d\n", f(&i), f(0L), f(nullptr), f((int*)0));
  printf("%d %d %d\n", g(1), g(1, 2), g(1, 2, 3));
  printf("%d %d %d\n", v(3, 1, 2, 3), v(1, 2), v(0));
  const int ci = 5;
  // For ci both candidates take const int&, so the non-template wins with 11; i and 5 fit T&&
  // better.
  printf("%d %d %d\n", fw(i), fw(ci), fw(5));
  int* ip = &i;
  // ip matches T& and T* equally well, and partial ordering picks T*, giving 22.
  printf("%d %d %d\n", kind(i), kind(ci), kind(ip));
  Holder h{7};
  const Holder ch{8};
  printf("%d %d %d\n", touch(h), look(ch), h.val);
  int a3[3], a4[4];
  // Default arguments are not part of a function pointer's type, so callf must pass all three
  // values: 1 + 2 + 3 = 6.
  printf("%d %d %d\n", arr_len(a3), arr_len(a4), callf(g));
  volatile int vi = 0;
  const volatile int cvi = 0;
  printf("%d %d %d %d\n", two(1, 2L), two(1, 2), cvref(vi), cvref(cvi));
  return 0;
}
