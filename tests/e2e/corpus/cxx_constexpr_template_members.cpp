// Constant expressions that call constexpr functions of template
// instances: member functions written in the class or outside it, static
// members, conversion functions, function templates calling each other
// and themselves; in static_assert, array bounds, template arguments and
// case labels, at file and block scope.
#include <stdio.h>
template <class T> struct W {
  T v;
  constexpr T get() const { return v; }
  constexpr operator T() const { return v * 2; }
  static constexpr T twice(T x) { return x * 2; }
  constexpr T outside(T k) const;
};
template <class T> constexpr T helper(T k) { return k * 100; }
template <class T> constexpr T W<T>::outside(T k) const { return v + k + helper(k); }
template <class T> constexpr T sq(T v) { return v * v; }
template <class T> constexpr T fact(T n) { return n <= 1 ? 1 : n * fact(n - 1); }
template <int N> struct Tag { static const int value = N; };
struct Three { constexpr operator int() const { return 3; } };
template <class T> struct Box {
  constexpr Box(T x) : x(x) {}
  T x;
  constexpr T plus(T y) const { return x + sq(y); }
};

constexpr W<int> w{5};
static_assert(w.get() == 5, "member");
static_assert(W<int>::twice(4) == 8, "static member");
static_assert(w + 1 == 11, "conversion function");
static_assert(fact(5) == 120, "recursion");
int file_array[w.get()];
int other_array[Box<int>(2).plus(3)];
Tag<sq(4)> tag;

static_assert(w.outside(1) == 106, "outside the class");

int block(int k) {
  int local[Three() + 1];
  char bytes[W<char>{3}.get()];
  switch (k) {
    case W<long>{7}.get(): return 70;
    case W<short>::twice(4): return sizeof local + sizeof bytes;
    default: return k;
  }
}

// Bounds that are no constants stay run-time bounds.
int counter;
int next_count() { return ++counter; }
int run_time(int n) {
  int a[sq(n)];
  int b[W<int>{next_count()}.v + sq(2)];
  return sizeof a + sizeof b;
}

int main() {
  printf("%d %d\n", (int)sizeof file_array, (int)sizeof other_array);
  printf("%d %d\n", tag.value, fact(6));
  printf("%d %d %d\n", block(7), block(8), block(1));
  printf("%d %d\n", w.get() + W<int>{6}.get(), (int)w);
  printf("%d %d\n", run_time(2), run_time(3));
  return 0;
}
