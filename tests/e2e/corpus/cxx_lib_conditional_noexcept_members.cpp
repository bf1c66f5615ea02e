// Conditional noexcept of class template members asked inside another
// class's definition (a static member's initializer, static_asserts over
// std::is_nothrow_move_constructible and noexcept of a swap: those held
// false, as the conditions waited for the end of the class), and the
// vector growth that moves or copies by them.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <vector>
#include <string>
#include <utility>
#include <type_traits>
#include <memory>
#include <map>
static int copies = 0, moves = 0;
template <class T> struct Holder {
  T v;
  explicit Holder(T x) : v(x) {}
  Holder(const Holder& o) : v(o.v) { ++copies; }
  Holder(Holder&& o) noexcept(std::is_nothrow_move_constructible<T>::value) : v(std::move(o.v)) { ++moves; }
  void swap(Holder& o) noexcept(noexcept(std::swap(std::declval<T&>(), std::declval<T&>()))) { std::swap(v, o.v); }
};
struct Risky {
  int n;
  Risky(int x) : n(x) {}
  Risky(const Risky& o) : n(o.n) {}
  Risky(Risky&& o) : n(o.n) {}
  Risky& operator=(const Risky& o) { n = o.n; return *this; }
};
struct Pool {
  static const bool int_moves_fast = std::is_nothrow_move_constructible<Holder<int>>::value;
  static const bool risky_moves_fast = std::is_nothrow_move_constructible<Holder<Risky>>::value;
  static_assert(noexcept(std::declval<Holder<std::string>&>().swap(std::declval<Holder<std::string>&>())), "string swap");
  static_assert(std::is_nothrow_move_constructible<std::vector<Holder<long>>>::value, "vector of holders");
  std::vector<Holder<int>> ints;
  std::vector<Holder<Risky>> riskies;
  std::map<int, Holder<double>> table;
};
template <class T> struct Cache {
  static const bool fast = std::is_nothrow_move_constructible<Holder<T>>::value;
  std::vector<Holder<T>> items;
  void fill(int n) { for (int i = 0; i < n; ++i) items.push_back(Holder<T>(T(i))); }
};
int main() {
  Pool p;
  for (int i = 0; i < 20; ++i) p.ints.push_back(Holder<int>(i));
  int int_copies = copies; copies = 0; moves = 0;
  for (int i = 0; i < 20; ++i) p.riskies.push_back(Holder<Risky>(Risky(i)));
  int risky_copies = copies;
  copies = 0; moves = 0;
  Cache<short> c; c.fill(33);
  printf("fast %d %d %d copies %d %d %d\n", (int)Pool::int_moves_fast, (int)Pool::risky_moves_fast, (int)Cache<short>::fast, int_copies, risky_copies > 0, copies);
  p.table.emplace(1, Holder<double>(2.5));
  Holder<std::string> a(std::string("left")), b(std::string("right"));
  a.swap(b);
  printf("%s %s %.1f %d\n", a.v.c_str(), b.v.c_str(), p.table.at(1).v, p.ints[19].v);
  return 0;
}
