// Library use: sort, stable_sort, lower_bound, transform, accumulate,
// remove_if with capturing lambdas, set operations, permutations, heaps.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <algorithm>
#include <numeric>
#include <functional>
#include <string>
// Runs standard algorithms over small int vectors and prints results fixed by the input. The steps
// in main share v, s and out, and later ones rely on what earlier ones leave: v loses its values
// below 10 midway, and s turns from ascending to descending before it is selected from, so moving
// a step can change later output. Rec pairs a sort key with an insertion number, which makes
// stability visible.
struct Rec { int key; int seq; };
int main() {
  std::vector<int> v(30);
  std::iota(v.begin(), v.end(), 1);
  // As 31 is prime, this permutes 1 to 30, starting 17, 3, 20, 6, 23; sorted s therefore holds i +
  // 1 at index i.
  std::transform(v.begin(), v.end(), v.begin(), [](int x) { return (x * 17) % 31; });
  std::vector<int> s = v; std::sort(s.begin(), s.end());
  auto lb = std::lower_bound(s.begin(), s.end(), 15), ub = std::upper_bound(s.begin(), s.end(), 15);
  printf("lb %d ub %d bs %d\n", int(lb - s.begin()), int(ub - s.begin()), std::binary_search(s.begin(), s.end(), 16));
  int sum = std::accumulate(v.begin(), v.end(), 0);
  // The 1L start makes the accumulator a long: 17 * 3 * 20 * 6 * 23 = 140760.
  long prod = std::accumulate(v.begin(), v.begin() + 5, 1L, std::multiplies<long>());
  int ip = std::inner_product(v.begin(), v.begin() + 10, s.begin(), 0);
  printf("%d %ld %d\n", sum, prod, ip);
  int thr = 10;
  v.erase(std::remove_if(v.begin(), v.end(), [thr](int x) { return x < thr; }), v.end());
  for (int x : v) printf("%d ", x); printf("\n");
  std::vector<Rec> r; for (int i = 0; i < 20; ++i) r.push_back(Rec{i * 7 % 5, i});
  std::stable_sort(r.begin(), r.end(), [](const Rec& a, const Rec& b) { return a.key < b.key; });
  for (auto& x : r) printf("%d/%d ", x.key, x.seq); printf("\n");
  std::sort(s.begin(), s.end(), std::greater<int>());
  auto mm = std::minmax_element(v.begin(), v.end());
  printf("max %d min %d cnt %d\n", *mm.second, *mm.first, (int)std::count_if(s.begin(), s.end(), [](int x) { return x % 2; }));
  std::vector<int> a{1, 3, 5, 7}, b{2, 3, 6, 7, 8}, out;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  for (int x : out) printf("%d ", x); printf("\n");
  std::vector<int> p{1, 2, 3}; int perms = 0;
  do { ++perms; } while (std::next_permutation(p.begin(), p.end()));
  // s is descending here; the sixth smallest value, 6, lands at index 5.
  std::nth_element(s.begin(), s.begin() + 5, s.end());
  printf("perms %d nth %d\n", perms, s[5]);
  std::partial_sort(s.begin(), s.begin() + 4, s.end());
  printf("%d %d %d %d\n", s[0], s[1], s[2], s[3]);
  auto pp = std::partition(s.begin(), s.end(), [](int x) { return x > 20; });
  // unique collapses adjacent repeats, so the 3 and 7 from the intersection stay apart from the
  // merged ones: 9 of 11 remain.
  printf("part %d unique %d\n", int(pp - s.begin()), int(std::unique(out.begin(), out.end()) - out.begin()));
  std::rotate(a.begin(), a.begin() + 1, a.end()); std::reverse(b.begin(), b.end());
  printf("%d %d %d\n", a[0], b[0], std::all_of(a.begin(), a.end(), [](int x) { return x & 1; }));
  std::vector<int> h{4, 9, 1, 7, 3}; std::make_heap(h.begin(), h.end()); std::pop_heap(h.begin(), h.end());
  printf("heap %d %d\n", h.back(), h.front());
  return 0;
}
