// Library use: counted copies and moves of a class holding unique_ptr through
// vector, map, list, set, sort, pair and swap.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <string>
#include <map>
#include <utility>
#include <memory>
#include <list>
#include <set>
#include <algorithm>
// Counts how often library operations construct, copy and move a value that owns heap memory. The
// static counters are shared by all instances, and report prints and clears them after a step, so
// each line covers only the work since the last report. The containers in main are reused by later
// steps, which makes their order matter.
struct Tracked {
  static int ctor, copy, move, dtor;
  std::unique_ptr<int> p;
  Tracked(int v = 0) : p(new int(v)) { ++ctor; }
  Tracked(const Tracked& o) : p(new int(*o.p)) { ++copy; }
  // noexcept lets a growing vector move its elements instead of copying them.
  Tracked(Tracked&& o) noexcept : p(std::move(o.p)) { ++move; }
  // The by-value parameter serves both copy and move assignment, with the cost counted when it is
  // built.
  Tracked& operator=(Tracked o) { p = std::move(o.p); return *this; }
  ~Tracked() { ++dtor; }
  // A moved-from object has a null p and reports -1.
  int val() const { return p ? *p : -1; }
  bool operator<(const Tracked& o) const { return val() < o.val(); }
};
int Tracked::ctor, Tracked::copy, Tracked::move, Tracked::dtor;
static Tracked make(int v) { Tracked t(v); return t; }
// dtor is left out of the reset, so it totals the whole run.
static void report(const char* w) { printf("%s: c%d cp%d mv>0:%d\n", w, Tracked::ctor, Tracked::copy, Tracked::move > 0); Tracked::ctor = Tracked::copy = Tracked::move = 0; }
int main() {
  {
    // Reserving ahead keeps reallocation moves out of the first report.
    std::vector<Tracked> v; v.reserve(10);
    v.push_back(make(1)); v.push_back(Tracked(2)); v.emplace_back(3); Tracked t(4); v.push_back(t); v.push_back(std::move(t));
    report("vector"); printf("moved-from %d\n", t.val());
    // m[3] first default-constructs a value, then assigns to it.
    std::map<int, Tracked> m; m.emplace(1, Tracked(5)); m.insert(std::make_pair(2, Tracked(6))); m[3] = Tracked(7); report("map");
    std::list<Tracked> l; l.push_back(Tracked(8)); l.splice(l.end(), std::list<Tracked>(2)); report("list");
    std::set<Tracked> s; s.insert(Tracked(9)); s.emplace(10); report("set");
    std::sort(v.begin(), v.end(), [](const Tracked& a, const Tracked& b) { return b < a; }); report("sort");
    printf("%d %d\n", v.front().val(), v.back().val());
    // The buffer changes hands whole, so no element is moved and v is left empty.
    std::vector<Tracked> w = std::move(v); report("vector move"); printf("%u %u\n", (unsigned)v.size(), (unsigned)w.size());
    std::swap(w[0], w[1]); report("swap");
    auto pr = std::make_pair(Tracked(11), std::string("s")); auto pr2 = std::move(pr); report("pair"); printf("%d %d\n", pr2.first.val(), pr.first.val());
    Tracked x = std::move(w.back()); w.pop_back(); report("pop"); printf("%d\n", x.val());
  }
  printf("dtors>0 %d\n", Tracked::dtor > 0);
  return 0;
}
