// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// <algorithm> driven by lambdas over a list of employees and of integers:
// stable_sort by two keys (the equal keys keep their order), partition and
// stable_partition, nth_element, partial_sort, lower_bound/upper_bound/
// equal_range with a projection comparator, unique with a predicate,
// rotate, next_permutation/prev_permutation, the set operations, the heap
// operations with a comparator, merge and inplace_merge, minmax_element,
// remove_if with erase, adjacent_find, search, mismatch, includes, and
// lambdas capturing by value and by reference (a counter of comparisons).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

struct Emp { std::string name; int dept; int salary; };

static void show(const char* what, const std::vector<int>& v) {
  std::printf("%-14s", what);
  for (int x : v) std::printf(" %d", x);
  std::printf("\n");
}

int main() {
  std::vector<Emp> staff = {{"ada", 2, 5200}, {"bob", 1, 4100}, {"cyd", 2, 4100}, {"dee", 3, 6100},
                            {"eve", 1, 5200}, {"fay", 3, 4100}, {"gus", 2, 7000}, {"hal", 1, 4100}};
  int compares = 0;
  // The counter is captured by reference because the algorithm works on copies of the comparator.
  // Only compares > 0 is printed, since the exact number depends on the library.
  std::stable_sort(staff.begin(), staff.end(), [&compares](const Emp& a, const Emp& b) {
    ++compares;
    return a.salary < b.salary;
  });
  // Sorting by the minor key first and the major key second works only because this sort is
  // stable: department 1 comes out as bob, hal, eve, still in salary order.
  std::stable_sort(staff.begin(), staff.end(), [](const Emp& a, const Emp& b) { return a.dept < b.dept; });
  for (const Emp& e : staff) std::printf("%s/%d/%d ", e.name.c_str(), e.dept, e.salary);
  std::printf("\ncompares>0 %d\n", compares > 0);
  // Needs staff ordered by dept, so it must run before the partition below breaks that order. The
  // comparator reads only dept, so the probe's empty name and zero salary do not matter; the
  // result is 3..6.
  auto range = std::equal_range(staff.begin(), staff.end(), Emp{"", 2, 0},
                                [](const Emp& a, const Emp& b) { return a.dept < b.dept; });
  std::printf("dept 2: %d..%d:", int(range.first - staff.begin()), int(range.second - staff.begin()));
  std::for_each(range.first, range.second, [](const Emp& e) { std::printf(" %s", e.name.c_str()); });
  std::printf("\n");
  int limit = 5000;
  // Moves salaries above 5000 to the front and keeps the relative order on both sides, giving eve,
  // ada, gus, dee; the returned iterator is the first element that fails the test.
  auto rich = std::stable_partition(staff.begin(), staff.end(), [limit](const Emp& e) { return e.salary > limit; });
  std::printf("rich %d:", int(rich - staff.begin()));
  for (auto it = staff.begin(); it != rich; ++it) std::printf(" %s", it->name.c_str());
  std::printf("\n");
  auto top = std::max_element(staff.begin(), staff.end(), [](const Emp& a, const Emp& b) { return a.salary < b.salary; });
  std::printf("top %s count4100 %d\n", top->name.c_str(),
              int(std::count_if(staff.begin(), staff.end(), [](const Emp& e) { return e.salary == 4100; })));

  std::vector<int> v;
  // 37 and 23 share no factor, so the 20 values are all distinct; 6, 15 and 20 are the ones left
  // out of 0 to 22.
  for (int i = 0; i < 20; ++i) v.push_back((i * 37 + 11) % 23);
  show("start", v);
  std::vector<int> w = v;
  // Only position 10 is guaranteed to hold its sorted value, here 11. The order within each side
  // is unspecified, so the checks test bounds instead of printing the elements.
  std::nth_element(w.begin(), w.begin() + 10, w.end());
  std::printf("nth 10 = %d, left ok %d right ok %d\n", w[10],
              std::all_of(w.begin(), w.begin() + 10, [&w](int x) { return x <= w[10]; }),
              std::all_of(w.begin() + 11, w.end(), [&w](int x) { return x >= w[10]; }));
  w = v;
  // Only the first five places are ordered, and the rest are left in unspecified order, so resize
  // drops them before printing.
  std::partial_sort(w.begin(), w.begin() + 5, w.end(), std::greater<int>());
  w.resize(5);
  show("top5", w);
  w = v;
  auto mid = std::partition(w.begin(), w.end(), [](int x) { return x % 2 == 0; });
  std::printf("evens %d all even %d none even after %d\n", int(mid - w.begin()),
              std::all_of(w.begin(), mid, [](int x) { return x % 2 == 0; }),
              std::none_of(mid, w.end(), [](int x) { return x % 2 == 0; }));
  w = v;
  std::sort(w.begin(), w.end());
  // Both searches need the sorted w. The value 12 occurs once, at index 11, so the bounds are 11
  // and 12.
  auto lb = std::lower_bound(w.begin(), w.end(), 12), ub = std::upper_bound(w.begin(), w.end(), 12);
  std::printf("lb %d ub %d bs %d %d\n", int(lb - w.begin()), int(ub - w.begin()),
              std::binary_search(w.begin(), w.end(), 12), std::binary_search(w.begin(), w.end(), 13));
  std::vector<int> u = w;
  // unique compares neighbours and returns the new logical end; erase then drops the leftovers.
  // The first of each group of equal x / 3 stays, giving 0 3 7 9 12 16 18 21.
  u.erase(std::unique(u.begin(), u.end(), [](int a, int b) { return a / 3 == b / 3; }), u.end());
  show("unique/3", u);
  std::rotate(u.begin(), u.begin() + 3, u.end());
  show("rotate3", u);
  std::reverse(u.begin(), u.end());
  show("reverse", u);
  u.erase(std::remove_if(u.begin(), u.end(), [](int x) { return x > 15; }), u.end());
  show("remove>15", u);

  std::vector<int> p = {1, 2, 3, 4};
  int perms = 0;
  // The body runs before the first step so that the starting order is counted too. After the 24th
  // permutation next_permutation returns false and wraps p back to 1234.
  do {
    if (perms % 5 == 0) std::printf("perm %d: %d%d%d%d\n", perms, p[0], p[1], p[2], p[3]);
    ++perms;
  } while (std::next_permutation(p.begin(), p.end()));
  std::printf("perms %d back %d%d%d%d\n", perms, p[0], p[1], p[2], p[3]);
  std::vector<int> q = {3, 1, 2};
  std::prev_permutation(q.begin(), q.end());
  std::printf("prev %d%d%d\n", q[0], q[1], q[2]);

  std::vector<int> a = {1, 3, 5, 7, 9, 11}, b = {2, 3, 5, 8, 11, 13}, out;
  // The set operations and merge need both inputs sorted. back_inserter appends, so out is cleared
  // before each reuse.
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  show("union", out);
  out.clear();
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  show("intersection", out);
  out.clear();
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  show("difference", out);
  out.clear();
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  show("symmetric", out);
  std::vector<int> sub = {3, 7, 11};
  std::printf("includes %d %d\n", std::includes(a.begin(), a.end(), sub.begin(), sub.end()),
              std::includes(b.begin(), b.end(), sub.begin(), sub.end()));
  out.clear();
  // Unlike set_union, merge keeps both copies of 3, 5 and 11, giving 12 elements instead of 9.
  std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  show("merge", out);
  std::vector<int> im = {4, 8, 15, 16, 23, 42, 1, 5, 9, 50};
  // The middle iterator must mark where the second sorted run begins, here the 1 at index 6.
  std::inplace_merge(im.begin(), im.begin() + 6, im.end());
  show("inplace", im);

  std::vector<int> h = {5, 1, 9, 3, 7, 2, 8};
  auto cmp = [](int x, int y) { return x > y; };  // a min-heap
  std::make_heap(h.begin(), h.end(), cmp);
  std::printf("heap front %d is_heap %d\n", h.front(), std::is_heap(h.begin(), h.end(), cmp));
  h.push_back(0);
  // push_heap expects the new element at the back with the rest already a heap, and every heap
  // call must use the same cmp.
  std::push_heap(h.begin(), h.end(), cmp);
  std::printf("after push %d\n", h.front());
  // pop_heap only moves the front, 0, to the back and repairs the others; pop_back must follow to
  // remove it before sort_heap runs.
  std::pop_heap(h.begin(), h.end(), cmp);
  std::printf("popped %d new front %d\n", h.back(), h.front());
  h.pop_back();
  // Sorts in the order of cmp, so the result is descending: 9 8 7 5 3 2 1.
  std::sort_heap(h.begin(), h.end(), cmp);
  show("sort_heap", h);

  auto mm = std::minmax_element(v.begin(), v.end());
  std::printf("min %d at %d max %d at %d\n", *mm.first, int(mm.first - v.begin()), *mm.second, int(mm.second - v.begin()));
  std::vector<int> adj = {1, 4, 6, 6, 2, 9, 9};
  auto af = std::adjacent_find(adj.begin(), adj.end());
  // The predicate receives neighbours in order, so this finds the first descent, 6 to 2, at index
  // 3.
  auto drop = std::adjacent_find(adj.begin(), adj.end(), [](int x, int y) { return y < x; });
  std::printf("adjacent %d drop %d\n", int(af - adj.begin()), int(drop - adj.begin()));
  std::vector<int> pat = {6, 2, 9};
  auto found = std::search(adj.begin(), adj.end(), pat.begin(), pat.end());
  std::printf("search %d\n", int(found - adj.begin()));
  std::vector<int> other = {1, 4, 6, 7, 2};
  // The second range is given without an end, so the first is cut to 5 elements to match the
  // length of other. They differ at index 3, 6 against 7.
  auto mis = std::mismatch(adj.begin(), adj.begin() + 5, other.begin());
  std::printf("mismatch at %d: %d vs %d\n", int(mis.first - adj.begin()), *mis.first, *mis.second);
  std::vector<std::string> words = {"pear", "Fig", "apple", "banana", "kiwi", "Date"};
  std::sort(words.begin(), words.end(), [](const std::string& x, const std::string& y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [](char c, char d) { return (c | 32) < (d | 32); });
  });
  for (const std::string& s : words) std::printf("%s ", s.c_str());
  std::printf("\n");
  std::vector<int> sq(8);
  int n = 0;
  // n is captured by reference, so it carries on from call to call and yields 1, 4, 9 up to 64.
  std::generate(sq.begin(), sq.end(), [&n] { ++n; return n * n; });
  std::transform(sq.begin(), sq.end(), sq.begin(), [](int x) { return x % 10; });
  std::replace_if(sq.begin(), sq.end(), [](int x) { return x == 6; }, -6);
  show("squares%10", sq);
  // w is still sorted because the later edits were made on the copy u. sq is 1 4 9 -6 5 -6 9 4, so
  // its sorted prefix ends at index 3.
  std::printf("is_sorted %d until %d\n", std::is_sorted(w.begin(), w.end()),
              int(std::is_sorted_until(sq.begin(), sq.end()) - sq.begin()));
  return 0;
}
