// std::sort, std::stable_sort, std::partial_sort, std::nth_element and the
// heap algorithms over a std::function comparator, <algorithm> read before
// <functional>: the heap code's "__decltype(__iter_comp_val(...))
// __cmp(...)" declaration lost its declarator (and the call after it
// failed, "__cmp" undefined), as the comparator's constructor template,
// read later in the unit, had its default argument's tokens captured by
// the statement's trial parse in place of the statement's own.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <algorithm>
#include <functional>
#include <vector>
#include <string>
#include <stdio.h>
struct Item { std::string name; int weight; };
int main() {
  std::function<bool(int, int)> desc = std::greater<int>();
  std::vector<int> v = {5, 3, 9, 1, 7, 2, 8, 6, 4, 0, 13, 11, 12, 10, 15, 14, 19, 17, 18, 16};
  std::sort(v.begin(), v.end(), desc);
  for (int x : v) printf("%d ", x);
  printf("\n");
  std::function<bool(const Item&, const Item&)> by_weight = [](const Item& a, const Item& b) { return a.weight < b.weight; };
  std::vector<Item> items = {{"a", 3}, {"b", 1}, {"c", 3}, {"d", 2}, {"e", 1}, {"f", 5}};
  std::stable_sort(items.begin(), items.end(), by_weight);
  for (auto& i : items) printf("%s%d ", i.name.c_str(), i.weight);
  printf("\n");
  std::vector<int> w = {9, 4, 7, 1, 8, 2, 6, 3, 5};
  std::partial_sort(w.begin(), w.begin() + 3, w.end(), desc);
  printf("%d %d %d\n", w[0], w[1], w[2]);
  std::nth_element(w.begin(), w.begin() + 4, w.end(), desc);
  printf("%d\n", w[4]);
  std::make_heap(w.begin(), w.end(), desc);
  std::pop_heap(w.begin(), w.end(), desc);
  printf("%d %d\n", w.back(), w.front());
  std::sort_heap(w.begin(), w.end() - 1, desc);
  for (int x : w) printf("%d", x);
  printf("\n");
  return 0;
}
