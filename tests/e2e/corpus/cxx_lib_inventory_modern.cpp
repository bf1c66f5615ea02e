// CXX_LIBRARY
// An inventory written in the C++11 style: auto and range-for over maps,
// vectors and initializer lists, structured records built by emplace_back
// with perfect forwarding through a variadic factory, std::map::emplace
// with std::piecewise_construct, a std::array of std::function pricing
// rules, decltype in a trailing return type, constexpr and static_assert,
// std::accumulate with a lambda, std::any_of/all_of/none_of, std::find_if
// returning into auto, std::min/std::max over an initializer list, and
// std::sort by std::tie of members.
#include <algorithm>
#include <array>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Builds a small stock list, sorts it by category and quantity, then prints the table, totals per
// category, the stock value under three pricing rules and several checks. The sums over items go
// through total_of, which takes a per-item function, so a pricing rule is wrapped in a lambda that
// multiplies it by the quantity. The sort comes first and fixes what later searches meet first,
// and the fixed two-decimal format set on std::cout before the table applies to each later
// floating value.
struct Item {
  std::string sku;
  std::string category;
  int qty;
  double price;
  Item(std::string s, std::string c, int q, double p)
      : sku(std::move(s)), category(std::move(c)), qty(q), price(p) {}
};

// Forwarding keeps each argument's value category, so temporaries can be moved into the
// constructor. The returned pointer owns the object.
template <typename T, typename... Args>
std::unique_ptr<T> make(Args&&... args) {
  return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
}

// The trailing return type is needed because c and f are not in scope before the parameter list.
// The decltype operand is not evaluated, so an empty container is fine and gives a zero sum. The
// sum has the type f returns: double for stock values, int for units.
template <typename C, typename F>
auto total_of(const C& c, F f) -> decltype(f(*c.begin())) {
  decltype(f(*c.begin())) sum{};
  for (const auto& x : c) sum += f(x);
  return sum;
}

constexpr int reorder_level() { return 5; }
static_assert(reorder_level() * 2 == 10, "reorder level");

int main() {
  std::vector<Item> items;
  items.emplace_back("A-100", "tools", 12, 9.5);
  items.emplace_back("B-220", "garden", 3, 24.0);
  items.emplace_back("A-101", "tools", 0, 15.25);
  items.emplace_back("C-007", "paint", 40, 3.75);
  items.emplace_back("B-221", "garden", 7, 8.0);
  // push_back copies the Item, and the temporary unique_ptr frees the original at the end of the
  // statement.
  items.push_back(*make<Item>("C-010", "paint", 4, 12.5));

  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.category, a.qty) < std::tie(b.category, b.qty);
  });
  std::cout << std::fixed << std::setprecision(2);
  // setw lasts for one insertion, so it is repeated per column, while left and right stay set
  // until changed.
  for (const auto& it : items)
    std::cout << std::left << std::setw(7) << it.sku << std::setw(8) << it.category << std::right
              << std::setw(4) << it.qty << std::setw(8) << it.price << '\n';

  std::map<std::string, std::pair<int, double>> by_cat;
  for (const auto& it : items) {
    // A new category starts at 0 units and 0.0 value. The reference matters, since a copy would
    // lose the additions. Garden ends at 10 units and 3 * 24 + 7 * 8 = 128.
    auto& slot = by_cat[it.category];
    slot.first += it.qty;
    slot.second += it.qty * it.price;
  }
  for (const auto& kv : by_cat)
    std::cout << kv.first << ": " << kv.second.first << " units, " << kv.second.second << '\n';

  std::map<std::string, std::vector<int>> bins;
  // Each tuple becomes one constructor's arguments, so (3, 1) builds a vector of three ones, not
  // the elements 3 and 1.
  bins.emplace(std::piecewise_construct, std::forward_as_tuple("small"), std::forward_as_tuple(3, 1));
  bins.emplace(std::piecewise_construct, std::forward_as_tuple("large"), std::forward_as_tuple(2, 9));
  for (auto& kv : bins) {
    std::cout << kv.first << ':';
    for (int v : kv.second) std::cout << ' ' << v;
    std::cout << '\n';
  }

  std::array<std::function<double(const Item&)>, 3> rules{{
      [](const Item& i) { return i.price; },
      [](const Item& i) { return i.category == "tools" ? i.price * 0.9 : i.price; },
      [](const Item& i) { return i.qty >= 10 ? i.price * 0.8 : i.price; },
  }};
  for (std::size_t r = 0; r < rules.size(); ++r) {
    auto rule = rules[r];
    // Rule 0 gives 442.00, rule 1 takes 10% off tools for 430.60, and rule 2 takes 20% off
    // quantities of 10 or more for 389.20.
    double value = total_of(items, [&rule](const Item& i) { return i.qty * rule(i); });
    std::cout << "rule " << r << " stock value " << value << '\n';
  }
  int units = total_of(items, [](const Item& i) { return i.qty; });
  std::cout << "units " << units << '\n';

  // Takes the first match in sorted order, B-220 with 3 left; items with zero stock are excluded.
  auto low = std::find_if(items.begin(), items.end(),
                          [](const Item& i) { return i.qty > 0 && i.qty < reorder_level(); });
  if (low != items.end()) std::cout << "reorder " << low->sku << " (" << low->qty << ")\n";
  std::cout << "any out of stock " << std::any_of(items.begin(), items.end(), [](const Item& i) { return i.qty == 0; })
            << ", all priced " << std::all_of(items.begin(), items.end(), [](const Item& i) { return i.price > 0; })
            << ", none over 100 " << std::none_of(items.begin(), items.end(), [](const Item& i) { return i.price > 100; })
            << '\n';
  std::cout << "min " << std::min({4, 2, 8, 6}) << " max " << std::max({4.5, 2.25, 8.75}) << '\n';
  double avg = std::accumulate(items.begin(), items.end(), 0.0,
                               [](double s, const Item& i) { return s + i.price; }) / items.size();
  std::cout << "average price " << avg << '\n';
  for (auto w : {"tools", "paint", "toys"}) {
    // Comparing a std::string with the const char pointer w compares text, not addresses.
    auto n = std::count_if(items.begin(), items.end(), [w](const Item& i) { return i.category == w; });
    std::cout << w << ' ' << n << '\n';
  }
  return 0;
}
