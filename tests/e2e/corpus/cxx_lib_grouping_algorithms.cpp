// Grouping records by a key with std::result_of, accumulate with std::next
// (its defaulted difference_type argument), rotate, nth_element, equal_range,
// partition_copy, set operations, inner_product, is_permutation and
// next_permutation.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <vector>
#include <map>
#include <algorithm>
#include <numeric>
#include <iterator>

// Runs library algorithms over eight employee records and a few small integer vectors, printing
// each result. group_by walks an iterator range once and files a copy of each record under the key
// its callable returns, and main reads the per-department figures from that map. The later steps
// share one ages vector, so their order matters: nth_element leaves it only partly ordered, and it
// has to be sorted before equal_range can search it.
struct Employee {
  std::string name;
  std::string dept;
  int age;
  double salary;
};

// The map's key type is whatever key returns for a dereferenced iterator. The lambda in main has a
// deduced return type, so its key is a std::string copy, not a reference into staff.
template <class It, class Key> std::map<typename std::result_of<Key(typename std::iterator_traits<It>::reference)>::type,
                                        std::vector<typename std::iterator_traits<It>::value_type>>
group_by(It first, It last, Key key) {
  std::map<typename std::result_of<Key(typename std::iterator_traits<It>::reference)>::type,
           std::vector<typename std::iterator_traits<It>::value_type>> out;
  // operator[] makes an empty vector when a key first appears. Records keep their input order
  // within a group, and an empty range gives an empty map.
  for (; first != last; ++first) out[key(*first)].push_back(*first);
  return out;
}

int main() {
  std::vector<Employee> staff = {
      {"ana", "eng", 34, 120.5}, {"ben", "ops", 45, 90.0},  {"cho", "eng", 28, 101.25},
      {"dia", "hr", 39, 75.0},   {"eli", "ops", 23, 60.5},  {"fay", "eng", 51, 150.0},
      {"gus", "hr", 31, 72.25},  {"hal", "eng", 42, 133.0},
  };
  auto groups = group_by(staff.begin(), staff.end(), [](const Employee& e) { return e.dept; });
  for (const auto& g : groups) {
    double total = std::accumulate(g.second.begin(), g.second.end(), 0.0,
                                   [](double s, const Employee& e) { return s + e.salary; });
    // A group exists only once a record was pushed into it, so oldest can be dereferenced and the
    // size is not zero. For eng the total is 504.75 over four records and the oldest is fay.
    auto oldest = std::max_element(g.second.begin(), g.second.end(),
                                   [](const Employee& a, const Employee& b) { return a.age < b.age; });
    printf("%s: n=%u total=%.2f avg=%.3f oldest=%s\n", g.first.c_str(), (unsigned)g.second.size(), total,
           total / g.second.size(), oldest->name.c_str());
  }
  std::vector<std::string> names;
  std::transform(staff.begin(), staff.end(), std::back_inserter(names), [](const Employee& e) { return e.name; });
  std::rotate(names.begin(), names.begin() + 3, names.end());
  // Seeding with names[0] and starting at the second name avoids a leading comma; names must not
  // be empty. After the rotation the text starts with dia and ends with cho.
  std::string joined = std::accumulate(std::next(names.begin()), names.end(), names[0],
                                       [](const std::string& a, const std::string& b) { return a + "," + b; });
  printf("%s\n", joined.c_str());
  std::vector<int> ages;
  for (const auto& e : staff) ages.push_back(e.age);
  // Only index 4 is sure to hold its sorted value, here 39, the upper of the two middle ages.
  std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
  printf("median-ish %d\n", ages[ages.size() / 2]);
  std::sort(ages.begin(), ages.end());
  auto range = std::equal_range(ages.begin(), ages.end(), 39);
  printf("39 at %d..%d\n", (int)(range.first - ages.begin()), (int)(range.second - ages.begin()));
  std::vector<int> evens, odds;
  std::partition_copy(ages.begin(), ages.end(), std::back_inserter(evens), std::back_inserter(odds),
                      [](int a) { return a % 2 == 0; });
  printf("%u evens %u odds, unique %d\n", (unsigned)evens.size(), (unsigned)odds.size(),
         (int)(std::unique(ages.begin(), ages.end()) - ages.begin()));
  std::vector<int> a = {1, 3, 5, 7, 9}, b = {3, 4, 5, 6, 7};
  std::vector<int> inter, uni, diff;
  // All three set operations need both inputs sorted. They yield 3, 7 and 2 elements.
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(inter));
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(uni));
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(diff));
  printf("%u %u %u %d\n", (unsigned)inter.size(), (unsigned)uni.size(), (unsigned)diff.size(),
         std::inner_product(a.begin(), a.end(), b.begin(), 0));
  bool perm = std::is_permutation(a.begin(), a.end(), std::vector<int>{9, 7, 5, 3, 1}.begin());
  std::vector<int> p = {1, 2, 3};
  int count = 0;
  // next_permutation returns false on wrapping back to sorted order, so starting sorted counts all
  // 6 arrangements.
  do { ++count; } while (std::next_permutation(p.begin(), p.end()));
  printf("perm %d count %d all %d any %d none %d\n", perm, count,
         std::all_of(a.begin(), a.end(), [](int x) { return x % 2; }),
         std::any_of(b.begin(), b.end(), [](int x) { return x > 6; }),
         std::none_of(a.begin(), a.end(), [](int x) { return x > 9; }));
  return 0;
}
