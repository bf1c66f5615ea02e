// std::atomic (its conversion to the value type brought in by a
// using-declaration spelled through a typedef; compare_exchange with the
// memory orders passed at run time; += choosing the member operator),
// chrono durations, ratio arithmetic, std::array with the numeric
// algorithms, forward_list, unordered_set, reverse iterators and a few
// type traits, from the cross g++'s C++ library headers.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <chrono>
#include <ratio>
#include <array>
#include <forward_list>
#include <numeric>
#include <atomic>
#include <unordered_set>
#include <iterator>
#include <algorithm>
#include <limits>
#include <type_traits>

int main() {
  using namespace std::chrono;
  auto d = duration_cast<milliseconds>(seconds(3) + microseconds(4500));
  std::printf("ms %lld\n", (long long)d.count());
  typedef std::ratio_add<std::ratio<1, 3>, std::ratio<1, 6>> r;
  std::printf("ratio %lld/%lld\n", (long long)r::num, (long long)r::den);
  std::array<int, 6> a; std::iota(a.begin(), a.end(), 1);
  std::printf("acc %d ip %d\n", std::accumulate(a.begin(), a.end(), 0), std::inner_product(a.begin(), a.end(), a.begin(), 0));
  std::array<int, 6> ps; std::partial_sum(a.begin(), a.end(), ps.begin()); std::printf("ps %d\n", ps[5]);
  std::forward_list<int> fl = {4, 1, 3}; fl.push_front(9); fl.sort(); fl.reverse();
  for (int x : fl) std::printf("%d ", x); std::printf("\n");
  std::atomic<int> at(5); at.fetch_add(3); int exp = 8; bool ok = at.compare_exchange_strong(exp, 11); std::printf("atomic %d %d\n", ok, at.load());
  std::atomic<int> al(1); al += 41; al -= 2; std::printf("al %d\n", al.load());
  std::unordered_set<int> us; for (int i = 0; i < 50; ++i) us.insert(i * 7 % 13); std::printf("us %zu\n", us.size());
  std::array<int, 5> src = {{5, 2, 8, 1, 9}}; std::array<int, 5> dst;
  std::copy(src.rbegin(), src.rend(), dst.begin()); std::printf("rev %d %d\n", dst[0], dst[4]);
  std::printf("max %d %d\n", *std::max_element(src.begin(), src.end()), std::numeric_limits<short>::max());
  std::printf("traits %d %d %d\n", std::is_trivially_copyable<std::array<int,3>>::value, std::is_nothrow_move_constructible<std::forward_list<int>>::value, (int)std::extent<int[3][4], 1>::value);
}
