// <algorithm> and <numeric> over std::vector<int> from the cross g++'s C++
// library headers: sort with the default order and with a function
// object, accumulate, max_element, reverse, is_sorted, lower_bound, and
// std::swap of ints and of vectors (declared in <type_traits> with an
// alias template, defined in move.h with it written out).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <algorithm>
#include <numeric>
#include <vector>
struct Greater {
  bool operator()(int a, int b) const { return a > b; }
};
int main() {
  std::vector<int> v;
  for (int i = 0; i < 40; ++i) v.push_back((i * 37) % 101);
  std::sort(v.begin(), v.end());
  int lo = v.front(), hi = v.back();
  int at = (int)(std::lower_bound(v.begin(), v.end(), 50) - v.begin());
  std::sort(v.begin(), v.end(), Greater());
  int total = std::accumulate(v.begin(), v.end(), 0);
  int first = v[0];
  std::vector<int>::iterator m = std::max_element(v.begin(), v.end());
  std::reverse(v.begin(), v.end());
  bool sorted = std::is_sorted(v.begin(), v.end());
  std::swap(lo, hi);
  std::vector<int> w(3, 7);
  std::swap(v, w);
  printf("%d %d %d %d %d %d %d %u %u %d\n", lo, hi, at, total, first, *m, (int)sorted, (unsigned)v.size(),
         (unsigned)w.size(), w[5]);
  return 0;
}
