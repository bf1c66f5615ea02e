// Library use: search, find_end, search_n, mismatch, partial_sum,
// stable_partition, inplace_merge, copy/move_backward, shuffle.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <algorithm>
#include <numeric>
#include <iterator>
#include <string>
#include <random>
#include <list>
// Passes small vectors through searching, copying, merging and set algorithms, turning iterator
// results into offsets from begin() so that they can be printed. The 13-element v is the common
// input and is never modified; steps that reorder or edit work on copies such as w and sp. The
// counter n is shared by two generators, and rm is filled early and appended to near the end, so
// those steps depend on their order.
int main() {
  std::vector<int> v{1, 2, 3, 3, 4, 5, 3, 3, 3, 6, 1, 2, 3};
  std::vector<int> pat{3, 3};
  // The pair 3, 3 first starts at index 2 and last at 7, inside the run of three that search_n
  // finds at 6.
  printf("%d %d %d\n", int(std::search(v.begin(), v.end(), pat.begin(), pat.end()) - v.begin()), int(std::find_end(v.begin(), v.end(), pat.begin(), pat.end()) - v.begin()), int(std::search_n(v.begin(), v.end(), 3, 3) - v.begin()));
  printf("%d\n", int(std::adjacent_find(v.begin(), v.end()) - v.begin()));
  std::vector<int> w(v); w[7] = 0; auto mm = std::mismatch(v.begin(), v.end(), w.begin()); printf("mm %d eq %d\n", int(mm.first - v.begin()), std::equal(v.begin(), v.begin() + 7, w.begin()));
  std::vector<int> ps(v.size()); std::partial_sum(v.begin(), v.end(), ps.begin()); std::vector<int> ad(v.size()); std::adjacent_difference(v.begin(), v.end(), ad.begin());
  // The sum of v is 39; differences are taken against the previous element, so ad[4] is 4 - 3 = 1
  // and ad[10] is 1 - 6 = -5.
  printf("%d %d %d\n", ps.back(), ad[4], ad[10]);
  std::vector<int> sp(v); auto mid = std::stable_partition(sp.begin(), sp.end(), [](int x) { return x % 2 == 0; });
  for (int x : sp) printf("%d", x); printf(" %d\n", int(mid - sp.begin()));
  std::vector<int> im{1, 4, 7, 9, 2, 3, 8}; std::inplace_merge(im.begin(), im.begin() + 4, im.end()); for (int x : im) printf("%d ", x); printf("\n");
  // Capturing n by reference carries it over to the next line: g gets 2, 4 up to 256, then f gets
  // 9 three times followed by 256, 255, 254.
  std::vector<int> g(8); int n = 1; std::generate(g.begin(), g.end(), [&n] { return n *= 2; });
  std::vector<int> f; std::fill_n(std::back_inserter(f), 3, 9); std::generate_n(std::back_inserter(f), 3, [&n] { return n--; });
  for (int x : f) printf("%d ", x); printf("%d\n", g[7]);
  std::vector<int> rc; std::replace_copy_if(v.begin(), v.end(), std::back_inserter(rc), [](int x) { return x == 3; }, 0);
  std::vector<int> uc; std::unique_copy(v.begin(), v.end(), std::back_inserter(uc));
  std::vector<int> rm; std::remove_copy(v.begin(), v.end(), std::back_inserter(rm), 3);
  // Six of the elements are 3, so zeroing them leaves 39 - 18 = 21 and removing them leaves 7;
  // merging adjacent repeats leaves 10.
  printf("%d %u %u\n", std::accumulate(rc.begin(), rc.end(), 0), (unsigned)uc.size(), (unsigned)rm.size());
  std::vector<int> ro(5); std::rotate_copy(g.begin(), g.begin() + 2, g.begin() + 7, ro.begin()); printf("%d %d\n", ro[0], ro[4]);
  // The ranges overlap, so copying must start from the last element; a forward copy would
  // overwrite 3 before reading it. The result is 1212345.
  std::vector<int> cb{1, 2, 3, 4, 5, 0, 0}; std::copy_backward(cb.begin(), cb.begin() + 5, cb.end()); for (int x : cb) printf("%d", x); printf("\n");
  std::vector<std::string> ms{"a", "b", "c", "", ""}; std::move_backward(ms.begin(), ms.begin() + 3, ms.end()); printf("%s%s%s [%s]\n", ms[2].c_str(), ms[3].c_str(), ms[4].c_str(), ms[0].c_str());
  std::vector<int> s2{1, 2, 5, 4, 3}; printf("until %d\n", int(std::is_sorted_until(s2.begin(), s2.end()) - s2.begin()));
  // The seed fixes the engine's draws, but how shuffle uses them is up to the library, so this
  // order is tied to its implementation.
  std::mt19937 rng(42); std::vector<int> sh(20); std::iota(sh.begin(), sh.end(), 0); std::shuffle(sh.begin(), sh.end(), rng);
  for (int x : sh) printf("%d ", x); printf("\n");
  std::vector<int> a{1, 3, 5, 7, 9}, b{3, 4, 5, 6}; std::vector<int> u, d, x;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(u)); std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(x));
  printf("%u %u %u %d\n", (unsigned)u.size(), (unsigned)d.size(), (unsigned)x.size(), std::includes(a.begin(), a.end(), d.begin(), d.end()));
  std::list<int> li{5, 1, 4}; std::vector<int> dst(li.begin(), li.end()); dst.insert(dst.begin() + 1, li.rbegin(), li.rend()); for (int y : dst) printf("%d", y); printf("\n");
  // After the swap dst is 4 4 1 5 1 5. Compared modulo 4, both 1 and 5 give 1, and max_element
  // returns the first of equals, the 1 at index 2.
  std::iter_swap(dst.begin(), dst.end() - 1); printf("%d %d\n", dst.front(), *std::max_element(dst.begin(), dst.end(), [](int p, int q) { return p % 4 < q % 4; }));
  printf("%d %d\n", std::none_of(a.begin(), a.end(), [](int y) { return y % 2 == 0; }), std::any_of(b.begin(), b.end(), [](int y) { return y > 5; }));
  auto pr = std::equal_range(a.begin(), a.end(), 5); printf("%d %d\n", int(pr.first - a.begin()), int(pr.second - a.begin()));
  std::vector<int> pc(5); auto e = std::partition_copy(v.begin(), v.begin() + 5, pc.begin(), std::back_inserter(rm), [](int y) { return y > 2; }); printf("%d\n", int(e.first - pc.begin()));
  return 0;
}
