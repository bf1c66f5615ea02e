// Library use: a user strided random-access iterator given to sort,
// stable_sort, reverse, nth_element, heaps and lower_bound.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <iterator>
#include <algorithm>
#include <numeric>
#include <vector>
// A strided view over an array: a user random-access iterator fed to the library's algorithms.
template<class T> class Strided : public std::iterator<std::random_access_iterator_tag, T> {
  // p is the current element and step the distance in array elements between neighbours. The array
  // belongs to the caller and must outlive the iterator.
  T* p; int step;
public:
  // The base class depends on T, so its own difference_type would not be found by plain name
  // lookup inside this template.
  typedef std::ptrdiff_t difference_type;
  Strided(T* q = 0, int s = 1) : p(q), step(s) {}
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
  T& operator[](difference_type n) const { return p[n * step]; }
  Strided& operator++() { p += step; return *this; }
  Strided operator++(int) { Strided t = *this; p += step; return t; }
  Strided& operator--() { p -= step; return *this; }
  Strided operator--(int) { Strided t = *this; p -= step; return t; }
  Strided& operator+=(difference_type n) { p += n * step; return *this; }
  Strided& operator-=(difference_type n) { p -= n * step; return *this; }
  // n counts strided elements, not array slots: with step 3, adding 2 moves p by 6. The step is
  // passed on so that the result stays on the same stride.
  Strided operator+(difference_type n) const { return Strided(p + n * step, step); }
  friend Strided operator+(difference_type n, Strided s) { return s + n; }
  Strided operator-(difference_type n) const { return Strided(p - n * step, step); }
  // Inverse of operator+, so both iterators need the same step and must lie a whole number of
  // steps apart: (60 - 0) / 3 = 20.
  difference_type operator-(const Strided& o) const { return (p - o.p) / step; }
  // Only positions are compared, so an end iterator must be reached exactly by repeated steps.
  bool operator==(const Strided& o) const { return p == o.p; }
  bool operator!=(const Strided& o) const { return p != o.p; }
  // Pointer order matches iteration order only for a positive step.
  bool operator<(const Strided& o) const { return p < o.p; }
  bool operator>(const Strided& o) const { return p > o.p; }
  bool operator<=(const Strided& o) const { return p <= o.p; }
  bool operator>=(const Strided& o) const { return p >= o.p; }
};
int main() {
  int a[60];
  for (int i = 0; i < 60; ++i) a[i] = (i * 7919) % 97;
  // Covers indices 0, 3, ... 57. The end at 60 is a multiple of 3, so the 20 steps land on it.
  Strided<int> b(a, 3), e(a + 60, 3);
  printf("n %d\n", (int)std::distance(b, e));
  std::sort(b, e);
  for (int i = 0; i < 60; i += 3) printf("%d ", a[i]); printf("\n");
  // Prints a neighbouring stride, which the sort has left untouched.
  for (int i = 1; i < 60; i += 3) printf("%d ", a[i]); printf("\n");
  printf("sorted %d\n", std::is_sorted(b, e));
  std::reverse(Strided<int>(a + 1, 3), Strided<int>(a + 61, 3));
  std::stable_sort(Strided<int>(a + 2, 3), Strided<int>(a + 62, 3), std::greater<int>());
  for (int i = 0; i < 60; ++i) printf("%d%c", a[i], i % 20 == 19 ? '\n' : ' ');
  printf("acc %d\n", std::accumulate(b, e, 0));
  // lower_bound needs the sorted stride; nine values are below 50, so it prints index 9 and value
  // 50.
  auto it = std::lower_bound(b, e, 50); printf("lb %d val %d\n", int(it - b), *it);
  std::vector<int> v(b, e); printf("%u %d\n", (unsigned)v.size(), v.back());
  // Dereferencing steps back from e to a[57], the largest value, 90.
  std::reverse_iterator<Strided<int>> rb(e), re(b); printf("rev first %d\n", *rb);
  std::nth_element(Strided<int>(a + 1, 3), Strided<int>(a + 31, 3), Strided<int>(a + 61, 3));
  printf("nth %d\n", a[31]);
  // Building the heap gives up the sorted order and brings the maximum, 90, to the front.
  std::make_heap(b, e); printf("heap %d %d\n", std::is_heap(b, e), *b);
  return 0;
}
