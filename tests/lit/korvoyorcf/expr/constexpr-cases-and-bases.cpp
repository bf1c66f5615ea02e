// Constant evaluation of switch bodies whose case labels sit inside
// nested statements (an if's branch, a loop's body: the walk enters them
// there, skipping the if's test and the loop's first test), GNU case
// ranges, a base member read through "this" in a derived class's member
// function and constructor, and an element of a prvalue's member array.
// Every assertion holds for g++ -std=c++14 (GNU mode for the ranges); the
// values are used as static_assert conditions, array bounds and template
// arguments.
// RUN: %korvoyorcf -Xc=cp+gnu_ext --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --allow-empty --implicit-check-not=error --implicit-check-not=warning --implicit-check-not=available
constexpr int in_if(int n) {
  switch (n) {
    case 0:
      if (n == 7) {
        case 1: return 1;
      } else {
        case 2: return 2;
      }
    default: return 3;
  }
}
static_assert(in_if(0) == 2 && in_if(1) == 1 && in_if(2) == 2 && in_if(5) == 3, "");
// Duff's device: the loop entered at its body, its test made only after.
constexpr int duff(int count) {
  int sum = 0, n = (count + 3) / 4, k = 0;
  switch (count % 4) {
    case 0: do { sum += ++k;
    case 3:      sum += ++k;
    case 2:      sum += ++k;
    case 1:      sum += ++k;
            } while (--n > 0);
  }
  return sum;
}
static_assert(duff(1) == 1 && duff(6) == 21 && duff(8) == 36, "");
constexpr int in_for(int n) {
  int s = 100, i = 0;
  switch (n) {
    for (i = 0; i < 3; ++i) {
      s += i;
      case 5: s += 10;
    }
  }
  return s * 10 + i;
}
static_assert(in_for(5) == 1333 && in_for(4) == 1000, "");
constexpr int in_while(int n) {
  int s = 0;
  switch (n) {
    case 0:
      while (n < 3) {
        ++n;
        case 9: s += n;
      }
  }
  return s;
}
static_assert(in_while(0) == 6 && in_while(9) == 9, "");
constexpr int ranges(int n) {
  switch (n) {
    case -5 ... -1: return -1;
    case 1 ... 5: return 10;
    case 6: return 6;
    default: return 0;
  }
}
static_assert(ranges(-3) == -1 && ranges(1) == 10 && ranges(5) == 10 && ranges(6) == 6 && ranges(0) == 0, "");
constexpr unsigned uranges(unsigned n) {
  switch (n) { case 0xfffffff0u ... 0xffffffffu: return 2; default: return 1; }
}
static_assert(uranges(0xfffffff8u) == 2 && uranges(3) == 1, "");
int bound[ranges(2)];
static_assert(sizeof bound == 10 * sizeof(int), "");
struct B { int b; constexpr B(int v) : b(v) {} };
struct D : B {
  int d;
  constexpr D(int v) : B(v), d(b * 2) {}
  constexpr int get() const { return b + d; }
};
static_assert(D(2).get() == 6, "");
constexpr D dd(5);
static_assert(dd.get() == 15 && dd.d == 10, "");
template <int N> struct T { static const int v = N; };
static_assert(T<D(1).get()>::v == 3, "");
struct Q { int a[3]; constexpr Q(int v) : a{v, v + 1, v + 2} {} };
static_assert(Q(3).a[1] == 4, "");
int from_array[Q(1).a[2]];
static_assert(sizeof from_array == 3 * sizeof(int), "");
