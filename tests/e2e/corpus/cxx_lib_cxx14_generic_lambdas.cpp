// CXX_LIBRARY
// C++14
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// C++14's language over the library's containers and algorithms, in an
// order-book report: generic lambdas given to std::sort, std::accumulate,
// std::for_each over a std::map and std::count_if, a generic lambda that
// returns a lambda, init-captures moving a std::unique_ptr and a
// std::vector into a mutable lambda and one held in std::function, return type deduction
// (auto and decltype(auto) returning a reference into a container),
// relaxed constexpr functions with loops, variable templates, binary
// literals and digit separators, and aggregates with default member
// initializers.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

struct Order {
  std::string side;
  int price;
  int qty = 1;
  bool open = true;
};

template <class T> constexpr T scale_v = T(1'000);

constexpr unsigned bit_reverse8(unsigned v) {
  unsigned r = 0;
  for (int i = 0; i < 8; ++i) {
    r = (r << 1) | (v & 1);
    v >>= 1;
  }
  return r;
}

constexpr long long fib(int n) {
  long long a = 0, b = 1;
  while (n-- > 0) {
    long long t = a + b;
    a = b;
    b = t;
  }
  return a;
}

static auto best(std::vector<Order>& book, const std::string& side) {
  auto it = std::max_element(book.begin(), book.end(), [&side](const auto& a, const auto& b) {
    if (a.side != side) return b.side == side;
    if (b.side != side) return false;
    return side == "buy" ? a.price < b.price : a.price > b.price;
  });
  return it;
}

template <class C> static decltype(auto) first_of(C& c) { return c.front(); }

int main() {
  std::vector<Order> book = {{"buy", 101, 5}, {"sell", 105, 2}, {"buy", 99}, {"sell", 103, 7, true},
                             {"buy", 102, 3, false}, {"sell", 108, 1}};
  std::sort(book.begin(), book.end(), [](const auto& a, const auto& b) {
    return a.side != b.side ? a.side < b.side : a.price < b.price;
  });
  for (const auto& o : book) std::printf("%s %d x%d%s\n", o.side.c_str(), o.price, o.qty, o.open ? "" : " (closed)");
  auto volume = std::accumulate(book.begin(), book.end(), 0, [](auto acc, const auto& o) { return acc + o.qty; });
  auto open = std::count_if(book.begin(), book.end(), [](const auto& o) { return o.open; });
  std::printf("volume %d open %d\n", volume, int(open));
  auto bid = best(book, "buy"), ask = best(book, "sell");
  std::printf("best bid %d ask %d spread %d\n", bid->price, ask->price, ask->price - bid->price);
  first_of(book).qty = 42;
  std::printf("first qty now %d\n", book[0].qty);

  std::map<std::string, std::vector<int>> bySide;
  for (const auto& o : book) bySide[o.side].push_back(o.price * o.qty);
  std::for_each(bySide.begin(), bySide.end(), [](const auto& kv) {
    std::printf("%s:", kv.first.c_str());
    for (auto v : kv.second) std::printf(" %d", v);
    std::printf("\n");
  });

  auto above = [](auto limit) { return [limit](const auto& o) { return o.price > limit; }; };
  std::printf("above 100: %d above 104: %d\n", int(std::count_if(book.begin(), book.end(), above(100))),
              int(std::count_if(book.begin(), book.end(), above(104.5))));
  auto add = [](auto a, auto b) { return a + b; };
  std::printf("generic %d %.2f %s\n", add(2, 3), add(1.25, 2), add(std::string("ab"), "cd").c_str());

  std::unique_ptr<Order> pending(new Order{"buy", 97, 10});
  std::vector<int> fills = {3, 4};
  auto remaining = [o = std::move(pending), f = std::move(fills), n = 0](int extra) mutable {
    n += extra;
    return o->qty - std::accumulate(f.begin(), f.end(), 0) - n;
  };
  std::printf("moved %d %d ", pending == nullptr, int(fills.size()));
  std::printf("left %d ", remaining(1));
  std::printf("then %d\n", remaining(1));
  std::function<int(int)> held = [base = std::to_string(book.size()) + "0"](int k) { return std::stoi(base) + k; };
  std::printf("held %d\n", held(5));
  constexpr unsigned rev = bit_reverse8(0b0000'0110);
  constexpr long long f50 = fib(50);
  static_assert(rev == 0b0110'0000, "reverse");
  static_assert(f50 == 12'586'269'025LL, "fib");
  std::printf("rev %u fib50 %lld scale %d %.1f mask %#x\n", rev, f50, scale_v<int>, scale_v<double> / 4,
              0b1111'0000'1010'0101);
  return 0;
}
