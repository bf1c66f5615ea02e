// Block-scope constexpr objects in constant expressions: members and
// elements of automatic ones (whose addresses are no constants), members
// calls on them, and block-scope statics; used in static_assert, array
// bounds, case labels and template arguments, and at run time.
#include <stdio.h>
struct P {
  long v;
  int w[3];
  constexpr long get() const { return v + w[2]; }
};
template <class T> struct Q {
  T v;
  constexpr T twice() const { return v * 2; }
};
template <int N> struct Tag { static const int value = N; };

int use(int k) {
  constexpr P lp{7, {1, 2, 3}};
  constexpr int arr[3] = {4, 5, 6};
  constexpr Q<short> q{9};
  static constexpr P sp{20, {0, 0, 1}};
  static constexpr int sarr[2] = {30, 31};
  static_assert(lp.v == 7 && lp.w[1] == 2 && lp.get() == 10, "automatic object");
  static_assert(arr[2] == 6 && q.twice() == 18, "automatic array, template member");
  static_assert(sp.get() == 21 && sarr[1] == 31, "statics");
  int bound[lp.w[2] + arr[0]];
  Tag<lp.get()> tag;
  switch (k) {
    case lp.get(): return 100;
    case arr[1]: return 200;
    case q.twice(): return 300;
    case sarr[0]: return 400;
    default: return (int)sizeof bound + tag.value + arr[k % 3] + lp.w[k % 3];
  }
}

int main() {
  printf("%d %d %d %d %d\n", use(10), use(5), use(18), use(30), use(4));
  return 0;
}
