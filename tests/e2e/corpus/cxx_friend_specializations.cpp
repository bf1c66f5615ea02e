// Friends naming function template specializations: deduced from the
// declared type ("f<>"), named by the class's own parameter ("f<T>"), an
// operator's; each reaches the private members of its instance only.
#include <stdio.h>
template <class T> class cell;
template <class T> T total(const cell<T> *, int);
template <class T> bool operator<(const cell<T> &, const cell<T> &);
template <class T> T scaled(const cell<T> &, T);
template <class T> class cell {
  friend T total<>(const cell *, int);
  friend bool operator< <>(const cell &, const cell &);
  friend T scaled<T>(const cell &, T);
  T value;

 public:
  explicit cell(T v) : value(v) {}
};
template <class T> T total(const cell<T> *cells, int n) {
  T s = 0;
  for (int i = 0; i < n; ++i) s += cells[i].value;
  return s;
}
template <class T> bool operator<(const cell<T> &a, const cell<T> &b) { return a.value < b.value; }
template <class T> T scaled(const cell<T> &c, T by) { return c.value * by; }
int main() {
  cell<int> ints[3] = {cell<int>(4), cell<int>(-1), cell<int>(9)};
  cell<double> d1(1.5), d2(0.25);
  printf("%d %d %d\n", total(ints, 3), ints[1] < ints[0], ints[2] < ints[0]);
  printf("%.2f %d %.2f\n", total(&d1, 1) + total(&d2, 1), d2 < d1, scaled(d1, 3.0));
  printf("%d\n", scaled(ints[2], -2));
  return 0;
}
