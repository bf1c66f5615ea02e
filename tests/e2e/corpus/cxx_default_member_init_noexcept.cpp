// Default member initializers and the exception specification of the
// implicit default constructor: a constructor that only reads initializers
// calling nothing that may throw is noexcept, and code choosing between
// building in place and copying a prototype (or between moving and copying
// on growth) follows it.
// CXX_LIBRARY
#include <stdio.h>
#include <type_traits>
#include <utility>
#include <vector>
static int copies, moves, built;
struct Counter {
  int v = 7;
  Counter() noexcept { ++built; }
  Counter(const Counter& o) : v(o.v) { ++copies; }
  Counter(Counter&& o) noexcept : v(o.v) { ++moves; }
  Counter& operator=(const Counter&) = default;
};
int may_throw_seed() { return 11; }
struct Plain { int x = 3; double y{2.5}; };
struct Cell { Counter c; int id = 1; Plain p; int grid[2] = {4, 5}; };
struct Seeded { Counter c; int seed = may_throw_seed(); };
struct Defaulted { Counter c; long n = 9; Defaulted() = default; };
// Builds each slot in place when default construction cannot throw; else
// builds one prototype and copies it, so a failure leaves the vector as it was.
template <class T> void fill_slots(std::vector<T>& v, int n, const char* name) {
  copies = moves = built = 0;
  v.reserve(static_cast<std::size_t>(n));
  const bool in_place = noexcept(T());
  if (in_place) {
    for (int i = 0; i < n; ++i) v.emplace_back();
  } else {
    T prototype;
    for (int i = 0; i < n; ++i) v.push_back(prototype);
  }
  printf("%s: in place %d, %zu slots, %d built, %d copies, %d moves\n", name, in_place, v.size(), built, copies, moves);
}
int main() {
  printf("nothrow default: Plain %d Cell %d Seeded %d Defaulted %d\n", std::is_nothrow_default_constructible<Plain>::value,
         std::is_nothrow_default_constructible<Cell>::value, std::is_nothrow_default_constructible<Seeded>::value,
         std::is_nothrow_default_constructible<Defaulted>::value);
  std::vector<Cell> cells;
  fill_slots(cells, 4, "Cell");
  std::vector<Seeded> seeded;
  fill_slots(seeded, 4, "Seeded");
  std::vector<Defaulted> defaulted;
  fill_slots(defaulted, 3, "Defaulted");
  printf("%d %g %d %d %ld\n", cells[3].p.x, cells[0].p.y, cells[2].grid[1], seeded[1].seed, defaulted[2].n);
  copies = moves = 0;
  std::vector<Cell> grown;
  for (int i = 0; i < 9; ++i) grown.push_back(Cell());
  printf("growth: %d copies, %d moves\n", copies, moves);
  return 0;
}
