// An inventory class holding a std::map<std::string, std::vector<Item>> member
// (the map's default arguments naming its template parameters were read
// without them when the instance was first made inside the class), accumulate,
// sort, partition and an exception from a member function.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// EXCEPTIONS
#include <stdio.h>
#include <string>
#include <vector>
#include <map>
#include <algorithm>
#include <numeric>
#include <memory>
#include <stdexcept>

struct Item {
  std::string name;
  int qty;
  double price;
  Item(std::string n, int q, double p) : name(std::move(n)), qty(q), price(p) {}
  double total() const { return qty * price; }
};

class Inventory {
  std::map<std::string, std::vector<Item>> byCat_;
public:
  void add(const std::string& cat, Item it) {
    if (it.qty < 0) throw std::invalid_argument("negative qty for " + it.name);
    byCat_[cat].push_back(std::move(it));
  }
  double value(const std::string& cat) const {
    auto f = byCat_.find(cat);
    if (f == byCat_.end()) return 0;
    return std::accumulate(f->second.begin(), f->second.end(), 0.0,
                           [](double a, const Item& i) { return a + i.total(); });
  }
  std::vector<std::string> sortedNames() const {
    std::vector<std::string> r;
    for (auto& kv : byCat_)
      for (auto& i : kv.second) r.push_back(kv.first + "/" + i.name);
    std::sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return r;
  }
  size_t count() const {
    size_t n = 0;
    for (const auto& kv : byCat_) n += kv.second.size();
    return n;
  }
};

int main() {
  Inventory inv;
  inv.add("fruit", Item("apple", 10, 0.5));
  inv.add("fruit", Item("kiwi", 3, 1.25));
  inv.add("tools", Item("hammer", 2, 12.0));
  inv.add("tools", Item("saw", 1, 20.5));
  inv.add("fruit", Item("banana", 12, 0.25));
  try {
    inv.add("tools", Item("ghost", -1, 1.0));
  } catch (const std::invalid_argument& e) {
    printf("caught: %s\n", e.what());
  }
  printf("fruit %.2f tools %.2f none %.2f count %u\n", inv.value("fruit"), inv.value("tools"),
         inv.value("none"), (unsigned)inv.count());
  for (const auto& s : inv.sortedNames()) printf("%s\n", s.c_str());
  std::vector<int> v(10);
  std::iota(v.begin(), v.end(), 1);
  std::reverse(v.begin(), v.end());
  auto it = std::partition(v.begin(), v.end(), [](int x) { return x % 3 == 0; });
  printf("partition point %d\n", (int)(it - v.begin()));
  std::sort(v.begin(), it);
  std::sort(it, v.end(), std::greater<int>());
  for (int x : v) printf("%d ", x);
  printf("\n");
  return 0;
}
